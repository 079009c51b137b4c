#pragma once
// Control sequences of ANSI art, read one byte at a time.
//
// The parser only frames: for each byte it tells the caller whether the byte
// is text, part of a sequence, or the end of a command, and the caller carries
// the command out on its own target (the Canvas of the ANSI layout, an 80 by
// 25 screen for playback). All it knows is in AnsiParser, so data may arrive
// in pieces of any size: feed what has come, stop, and go on later.
//
//   AnsiParser parser = {};                 // state text: nothing begun
//   for each byte b:
//       again:
//       switch (ansi_parse(parser, b)) {
//       case AnsiStep::text:        handle b as a character, CR, LF or tab
//       case AnsiStep::lone_escape: handle ESC (27) as a character, then goto again
//       case AnsiStep::sequence:    nothing to do yet
//       case AnsiStep::command:     carry out parser.command
//       }
//   at the end of the data, if ansi_parser_holds_escape(parser): ESC is a character.
//
// ansi_parse_bytes does the same for a run of bytes in one call, and is the
// faster way through sequences. A byte that is a character whatever its code
// (a glyph decoded from UTF-8) is fed as 80h, which no sequence takes, and
// handled as itself when it comes back as text. Commands read their numbers
// through command_parameter, command_count and command_position below; the
// colours of 'm' and 't' are in viewer/ansi_rendition.h.
//
// Framing, as terminals have it: ESC '[' opens a control sequence of
// parameter bytes 30h-3Fh, then intermediate bytes 20h-2Fh, then one final
// byte 40h-7Eh. A sequence with a private marker (: < = > ?) among its
// parameters or with intermediate bytes is consumed without effect. A byte
// out of that order (a control byte, 7Fh and up, a parameter byte after an
// intermediate one) ends the sequence without effect and is then read as if
// no sequence had begun. ESC ']' opens an operating-system command, consumed
// whole up to BEL or ESC '\'. ESC before any other byte starts nothing.

constexpr int command_parameter_slots = 16;       // later parameters are dropped
constexpr int command_parameter_limit = 999999;   // a value stops growing here

// A complete control sequence, as handed to the caller. Read parameters
// through command_parameter: slots from `count` on hold nothing meaningful.
struct AnsiCommand {
    unsigned char final_byte;                  // 40h to 7Eh: which command
    int count;                                 // parameters given, 0 to 16: 0 when none
    int parameter[command_parameter_slots];    // 0 to command_parameter_limit; an empty one 0
};

enum class AnsiParserState : unsigned char {
    text,         // between sequences
    escape,       // after ESC
    csi,          // after ESC '[': parameters, intermediates, final byte
    osc,          // after ESC ']': the command's text, up to its end
    osc_escape,   // ESC inside an operating-system command: '\' ends it
};

struct AnsiParser {
    AnsiParserState state;
    bool ignored;         // csi: a private marker or intermediate byte, so it does nothing
    bool intermediates;   // csi: an intermediate byte came, only more or the final may follow
    bool parameters;      // csi: a parameter byte came, so there is at least one parameter
    int slot;             // csi: parameter being read, 0 to command_parameter_slots (dropped)
    AnsiCommand command;  // csi: collected so far; complete when ansi_parse says command
};

// What a byte turned out to be.
enum class AnsiStep : unsigned char {
    text,          // not part of any sequence: the caller's to handle
    lone_escape,   // the ESC before this byte starts nothing: handle ESC as text, then feed this byte again
    sequence,      // taken into a sequence; nothing to do yet
    command,       // ended a control sequence: parser.command is complete
};

// Reads one byte. Never fails: every byte is one of the steps above.
AnsiStep ansi_parse(AnsiParser &parser, unsigned char byte);

// What ansi_parse_bytes read.
struct AnsiParsed {
    int read;        // bytes read, 1 to the length given
    AnsiStep step;   // the step of the last of them
};

// Reads bytes from `bytes` (`length` of them, at least 1) up to and including
// the first whose step is not `sequence`, or all of them. The same as
// ansi_parse byte by byte, in one call: the way through a run of sequence bytes.
inline AnsiParsed ansi_parse_bytes(AnsiParser &parser, const unsigned char *bytes, int length);

// True when the data has ended on an ESC that had no byte after it: that ESC
// is an ordinary character. A sequence cut off by the end is simply dropped.
inline bool ansi_parser_holds_escape(const AnsiParser &parser)
{
    return parser.state == AnsiParserState::escape;
}

// Parameter `index` (from 0, any value): a missing one is 0.
inline int command_parameter(const AnsiCommand &command, int index)
{
    return index >= 0 && index < command.count ? command.parameter[index] : 0;
}

// A command's first parameter as a count of steps: missing or 0 counts as 1.
inline int command_count(const AnsiCommand &command)
{
    int value = command_parameter(command, 0);
    return value > 0 ? value : 1;
}

// Parameter `index` as a row or column counted from 1, turned into one counted
// from 0: missing or 0 counts as 1, the first.
inline int command_position(const AnsiCommand &command, int index)
{
    int value = command_parameter(command, index);
    return value > 0 ? value - 1 : 0;
}

#include "art/ansi_parser_inline.h"
