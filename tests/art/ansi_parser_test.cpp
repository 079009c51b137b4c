// The ANSI parser alone: what it makes of each input, and that it makes the
// same of it whether the bytes come all at once, one at a time or in pieces
// of any size, as they do during playback.
#include <gtest/gtest.h>

#include <string>

#include "art/ansi_parser.h"

namespace {

// The steps the parser reports, written out: text bytes as themselves, a
// command as <final parameters;...>.
std::string describe(const AnsiCommand &command)
{
    std::string text = "<";
    text += static_cast<char>(command.final_byte);
    for (int i = 0; i < command.count; i++) {
        text += i == 0 ? ' ' : ';';
        text += std::to_string(command.parameter[i]);
    }
    text += '>';
    return text;
}

// Feeds `bytes` in pieces of `piece` bytes (0: one ansi_parse call a byte).
std::string parse_in_pieces(const std::string &bytes, int piece)
{
    AnsiParser parser = {};
    std::string steps;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int at = 0;
    while (at < length) {
        AnsiParsed parsed;
        if (piece == 0) {
            parsed = {1, ansi_parse(parser, data[at])};
        } else {
            int end = at + piece < length ? at + piece : length;
            parsed = ansi_parse_bytes(parser, data + at, end - at);
        }
        at += parsed.read;
        unsigned char last = data[at - 1];
        switch (parsed.step) {
        case AnsiStep::text:
            steps += static_cast<char>(last);
            break;
        case AnsiStep::lone_escape:
            steps += '\x1b';
            at--;   // the byte is read again
            break;
        case AnsiStep::sequence:
            break;
        case AnsiStep::command:
            steps += describe(parser.command);
            break;
        }
    }
    if (ansi_parser_holds_escape(parser))
        steps += '\x1b';
    return steps;
}

TEST(AnsiParser, StepsAreTheSameWhateverThePieces)
{
    struct ParserCase {
        const char *rule;
        std::string bytes;
        std::string steps;
    };
    const ParserCase cases[] = {
        {"plain bytes are text", "plain\r\n\t\x01\xdb", "plain\r\n\t\x01\xdb"},
        {"a command between text", "A\x1b[1;31mB", "A<m 1;31>B"},
        {"no parameters", "\x1b[m", "<m>"},
        {"empty parameters count", "\x1b[;m", "<m 0;0>"},
        {"any final byte from 40h to 7Eh", "\x1b[5@\x1b[~", "<@ 5><~>"},
        {"16 parameters kept, the rest dropped",
         "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18H",
         "<H 1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16>"},
        {"values saturate", "\x1b[99999999999;5H", "<H 999999;5>"},
        {"a private marker: no command", "\x1b[?7hX", "X"},
        {"an intermediate byte: no command", "\x1b[5 qX", "X"},
        {"a control byte ends a sequence, then counts", "\x1b[5\r\n", "\r\n"},
        {"a parameter after an intermediate ends it", "\x1b[ 5CX", "5CX"},
        {"DEL ends a sequence", "\x1b[5\x7fX", "\x7fX"},
        {"ESC in a sequence begins the next", "\x1b[5\x1b[2J", "<J 2>"},
        {"a lone ESC is text", "\x1bX", "\x1bX"},
        {"ESC ESC [", "\x1b\x1b[H", "\x1b<H>"},
        {"operating-system commands", "\x1b]8;;url\x07" "A\x1b]0;t\x1b\\B", "AB"},
        {"an unterminated one ends at the next sequence", "\x1b]0;t\x1b[2J", "<J 2>"},
        {"an ESC in it before another byte is text", "\x1b]0;t\x1bx", "\x1bx"},
        {"a sequence cut off by the end is dropped", "AB\x1b[3;", "AB"},
        {"an ESC at the end is text", "AB\x1b", "AB\x1b"},
    };
    for (const ParserCase &c : cases) {
        SCOPED_TRACE(c.rule);
        for (int piece : {0, 1, 2, 3, 7, 1000})
            EXPECT_EQ(parse_in_pieces(c.bytes, piece), c.steps) << "pieces of " << piece;
    }
}

TEST(AnsiParser, ParametersForTheCommands)
{
    AnsiCommand command = {};
    command.count = 2;
    command.parameter[0] = 0;
    command.parameter[1] = 7;
    command.parameter[2] = 9;   // past the count: not a parameter
    EXPECT_EQ(command_parameter(command, 1), 7);
    EXPECT_EQ(command_parameter(command, 2), 0);
    EXPECT_EQ(command_parameter(command, 16), 0);
    EXPECT_EQ(command_count(command), 1);      // 0 counts as 1
    EXPECT_EQ(command_position(command, 0), 0);
    EXPECT_EQ(command_position(command, 1), 6);
    EXPECT_EQ(command_position(command, 2), 0);
}

}  // namespace
