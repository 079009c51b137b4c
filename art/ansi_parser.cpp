/*
 * Walks the parser's states byte by byte for everything the inline fast path leaves: escapes,
 * control sequences cut off or with other bytes, and operating-system commands. parse_bytes hands
 * the csi state to read_control_sequence, which takes runs of digits and ';' in one go, and every
 * other state to step. It stops at the first byte whose step is not sequence. ansi_parse passes
 * one byte, which never meets the fast path's test for more than two bytes, so it always goes
 * straight to parse_bytes.
 */
#include "art/ansi_parser.h"

namespace {

using namespace ansi_parser_detail;

constexpr unsigned char bell = 7;

// Slot 0 is cleared because read_control_sequence resumes digits from parameter[slot]; a value
// left by the last sequence would otherwise run into the new one.
void begin_control_sequence(AnsiParser &parser)
{
    parser.state = AnsiParserState::csi;
    parser.ignored = false;
    parser.intermediates = false;
    parser.parameters = false;
    parser.slot = 0;
    parser.command.parameter[0] = 0;
}

AnsiStep read_text(AnsiParser &parser, unsigned char byte)
{
    if (byte != escape)
        return AnsiStep::text;
    parser.state = AnsiParserState::escape;
    return AnsiStep::sequence;
}

AnsiStep read_escape(AnsiParser &parser, unsigned char byte)
{
    if (byte == '[') {
        begin_control_sequence(parser);
        return AnsiStep::sequence;
    }
    if (byte == ']') {
        parser.state = AnsiParserState::osc;
        return AnsiStep::sequence;
    }
    parser.state = AnsiParserState::text;
    return AnsiStep::lone_escape;
}

// A control sequence's bytes from bytes[read] on, up to and including the
// first that is neither a digit nor ';' of a parameter: that byte's step goes
// to `result`. Returns the index after it, or length.
int read_control_sequence(AnsiParser &parser, const unsigned char *bytes, int read, int length,
                          AnsiStep &result)
{
    result = AnsiStep::sequence;
    if (!parser.intermediates) {
        int slot = parser.slot;
        // Resumes the parameter where an earlier call stopped, so a sequence split across calls
        // reads as one whole; past slot 16 the value starts at 0 and is never stored.
        ParameterCursor at = {slot, slot < command_parameter_slots ? parser.command.parameter[slot] : 0};
        int start = read;
        read = read_parameters(parser.command, at, bytes, read, length);
        if (at.slot < command_parameter_slots)
            parser.command.parameter[at.slot] = at.value;
        parser.slot = at.slot;
        // Any digit or ';' means parameters exist: "ESC [ m" gets count 0, "ESC [ ; m" count 2,
        // both values 0.
        if (read > start)
            parser.parameters = true;
    }
    // The bytes ran out inside the sequence: the state stays csi and the step sequence, so the
    // next call carries on here.
    if (read == length)
        return read;

    unsigned char byte = bytes[read++];
    if (is_final_byte(byte)) {
        parser.state = AnsiParserState::text;
        if (!parser.ignored) {
            int slot = parser.slot;
            ParameterCursor at = {slot, slot < command_parameter_slots ? parser.command.parameter[slot] : 0};
            finish_command(parser.command, at, parser.parameters, byte);
            result = AnsiStep::command;
        }
    } else if (byte >= '0' && byte <= '?' && !parser.intermediates) {
        parser.ignored = true;   // a private marker: : < = > ?
    } else if (byte >= 0x20 && byte <= 0x2F) {
        parser.intermediates = true;
        parser.ignored = true;
    } else {
        // Out of order: the sequence ends without effect and the byte is read afresh.
        parser.state = AnsiParserState::text;
        // read_text gives text, or for ESC begins a new escape, so the byte that cut the sequence
        // short is never lost.
        result = read_text(parser, byte);
    }
    return read;
}

AnsiStep read_operating_system_command(AnsiParser &parser, unsigned char byte)
{
    if (byte == bell)
        parser.state = AnsiParserState::text;
    else if (byte == escape)
        parser.state = AnsiParserState::osc_escape;
    return AnsiStep::sequence;
}

AnsiStep read_operating_system_escape(AnsiParser &parser, unsigned char byte)
{
    if (byte == '\\') {
        parser.state = AnsiParserState::text;
        return AnsiStep::sequence;
    }
    // An unterminated command ends at the next escape sequence, which then counts.
    return read_escape(parser, byte);
}

// A byte outside a control sequence.
AnsiStep step(AnsiParser &parser, unsigned char byte)
{
    if (parser.state == AnsiParserState::text)
        return read_text(parser, byte);
    if (parser.state == AnsiParserState::escape)
        return read_escape(parser, byte);
    if (parser.state == AnsiParserState::osc)
        return read_operating_system_command(parser, byte);
    return read_operating_system_escape(parser, byte);
}

}  // namespace

AnsiParsed ansi_parser_detail::parse_bytes(AnsiParser &parser, const unsigned char *bytes, int length)
{
    int read = 0;
    AnsiStep result = AnsiStep::sequence;
    while (read < length) {
        if (parser.state == AnsiParserState::csi)
            read = read_control_sequence(parser, bytes, read, length, result);
        else
            result = step(parser, bytes[read++]);
        // Stops on the first byte the caller must act on, so read counts the bytes taken, that one
        // included.
        if (result != AnsiStep::sequence)
            break;
    }
    return {read, result};
}

AnsiStep ansi_parse(AnsiParser &parser, unsigned char byte)
{
    return ansi_parse_bytes(parser, &byte, 1).step;
}
