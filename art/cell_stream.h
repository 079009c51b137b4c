#pragma once
// The scene's stream formats, read a byte at a time as a terminal received
// them: TundraDraw (.tnd: cells with cursor moves and 24-bit colours),
// PCBoard (.pcb: text with @X colour codes, @CLS@ and @POS:n@) and Avatar/0
// (.avt: text with ^V commands and ^Y runs). Each byte becomes what it does
// to the screen, a CellAction, handed to a sink: the Canvas for the layout,
// the playback screen for playback, so both read the formats by one set of
// rules.
#include "art/art_kind.h"

enum CellOp : unsigned char {
    CellPut,             // `character` in `attribute` at the cursor, `count` times, moving on
    CellCarriageReturn,  // to the start of the row
    CellLineFeed,        // to the start of the next row
    CellTab,             // to the next stop of every 8 cells
    CellMoveTo,          // to `row` (-1: stays) and `column`, counted from 0
    CellMoveBy,          // by `row` rows and `column` columns
    CellClearScreen,     // every cell blank in `attribute`'s background, the cursor home
    CellClearRowEnd,     // from the cursor to the row end blank in `attribute`'s background
};

constexpr int no_rgb = -1;

struct CellAction {
    CellOp op;
    unsigned char character;
    unsigned char attribute;   // the nearest VGA colours where rgb ones are given
    int row;
    int column;
    int count;
    int foreground_rgb;        // 0xRRGGBB, or no_rgb: the attribute's colour
    int background_rgb;
};

using CellSink = void (*)(const CellAction &action);

// The longest a command may be: Avatar's pattern repeat (^V ^Y, a length,
// up to 255 bytes, a count).
constexpr int stream_held_limit = 2 + 1 + 255 + 1;

struct StreamState {
    ArtKind kind;              // TundraArt, PcboardArt or AvatarArt
    unsigned char attribute;   // PCBoard and Avatar: the current colours
    int header_left;           // TundraDraw: bytes of the file's header still to skip
    int foreground_rgb;        // TundraDraw: the colours set last, 0xRRGGBB
    int background_rgb;
    unsigned char nearest;     // TundraDraw: the attribute of their nearest VGA colours
    int need;                  // bytes the command being read takes in all; 0 between commands
    int held_count;            // bytes of it read so far
    unsigned char held[stream_held_limit];
};

constexpr int tundra_header_bytes = 9;   // 18h "TUNDRA24"

// The start of a file of `kind` (a stream kind).
void stream_start(StreamState &state, ArtKind kind);
// One byte of the file.
void stream_byte(StreamState &state, unsigned char byte, CellSink sink);
// The file has ended: a PCBoard code cut short is shown as it stands.
void stream_end(StreamState &state, CellSink sink);

constexpr bool is_stream_kind(int kind)
{
    return kind == TundraArt || kind == PcboardArt || kind == AvatarArt;
}
