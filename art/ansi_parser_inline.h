#pragma once
// The parser's hot path, inline so that a caller's loop over art keeps its
// registers across it: a whole control sequence of digits and ';', in hand.
// Everything else goes the general way, in ansi_parser.cpp. Include
// viewer/ansi_parser.h, not this.

namespace ansi_parser_detail {

constexpr unsigned char escape = 27;

inline bool is_final_byte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0x7E;
}

// The parameter being read: its slot and its value so far.
struct ParameterCursor {
    int slot;    // 0 to command_parameter_slots (past the last: dropped)
    int value;   // 0 to command_parameter_limit
};

// Reads digits and ';' from bytes[read] on into `command`'s slots, the value
// being read kept in `at` rather than in memory, since these are the bulk of
// a sequence. Returns the index of the first other byte, or length.
inline int read_parameters(AnsiCommand &command, ParameterCursor &at, const unsigned char *bytes,
                           int read, int length)
{
    for (; read < length; read++) {
        unsigned char byte = bytes[read];
        if (byte >= '0' && byte <= '9') {
            at.value = at.value * 10 + (byte - '0');
            if (at.value > command_parameter_limit)
                at.value = command_parameter_limit;
        } else if (byte == ';') {
            if (at.slot < command_parameter_slots) {
                command.parameter[at.slot] = at.value;
                at.slot++;
            }
            at.value = 0;
        } else {
            break;
        }
    }
    return read;
}

// Completes `command` once its final byte has come; `at` holds the last parameter.
inline void finish_command(AnsiCommand &command, const ParameterCursor &at, bool parameters,
                           unsigned char final_byte)
{
    if (at.slot < command_parameter_slots)
        command.parameter[at.slot] = at.value;
    command.count = !parameters ? 0 : at.slot < command_parameter_slots ? at.slot + 1 : command_parameter_slots;
    command.final_byte = final_byte;
}

// The general way, byte by byte through the parser's states.
AnsiParsed parse_bytes(AnsiParser &parser, const unsigned char *bytes, int length);

}  // namespace ansi_parser_detail

inline AnsiParsed ansi_parse_bytes(AnsiParser &parser, const unsigned char *bytes, int length)
{
    using namespace ansi_parser_detail;
    // Most of art's sequences come whole: ESC '[', digits and ';', a final
    // byte. Such a one is read here in one go; anything else, or one cut off
    // by the end of the bytes, is read afresh the general way.
    if (parser.state == AnsiParserState::text && length > 2 && bytes[0] == escape && bytes[1] == '[') {
        ParameterCursor at = {0, 0};
        int read = read_parameters(parser.command, at, bytes, 2, length);
        if (read < length && is_final_byte(bytes[read])) {
            finish_command(parser.command, at, read > 2, bytes[read]);
            return {read + 1, AnsiStep::command};
        }
    }
    return parse_bytes(parser, bytes, length);
}
