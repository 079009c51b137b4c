// The one UTF-8 decoder that names, typed text and font tables share.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "art/utf8.h"

namespace {

// Each case gives the bytes, the code point expected and how many bytes the decoder reports as
// used; every refused case expects a use of 1, so a bad byte costs one step and the next byte is
// read afresh.
TEST(Utf8, DecodesWholeCharactersAndRefusesEverythingElseOneByteAtATime)
{
    struct Case {
        const char *what;
        std::string bytes;
        // For example, the surrogates D800h to DFFFh and overlong forms such as C0h 80h both
        // expect -1.
        long point;   // -1: not a character
        int used;
    };
    const Case cases[] = {
        {"ASCII", "A", 'A', 1},
        {"zero byte", std::string(1, '\0'), 0, 1},
        {"two bytes, least", "\xC2\x80", 0x80, 2},
        {"two bytes: e acute", "\xC3\xA9", 0xE9, 2},
        {"three bytes, least", "\xE0\xA0\x80", 0x800, 3},
        {"three bytes: light shade", "\xE2\x96\x91", 0x2591, 3},
        {"last before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
        {"first after the surrogates", "\xEE\x80\x80", 0xE000, 3},
        {"four bytes, least", "\xF0\x90\x80\x80", 0x10000, 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"continuation without a lead", "\x80", -1, 1},
        {"overlong two bytes (C0h)", "\xC0\x80", -1, 1},
        {"overlong two bytes (C1h)", "\xC1\xBF", -1, 1},
        {"overlong three bytes", "\xE0\x9F\xBF", -1, 1},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", -1, 1},
        {"first surrogate", "\xED\xA0\x80", -1, 1},
        {"last surrogate", "\xED\xBF\xBF", -1, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", -1, 1},
        {"lead F5h", "\xF5\x80\x80\x80", -1, 1},
        {"byte FFh", "\xFF", -1, 1},
        {"lead followed by ASCII", "\xE2" "A\x91", -1, 1},
        {"lead cut off by a terminator", std::string("\xE2\x96\0", 3), -1, 1},
        {"lead at the end of the bytes", "\xE2\x96", -1, 1},
    };
    for (const Case &c : cases) {
        // Starts at 0 so the check below proves the decoder sets the count on refusals too.
        int used = 0;
        // The length passed is the string's size, so "lead at the end" tests the length limit
        // while the terminator case has its zero byte inside that length.
        long point = utf8_decode(reinterpret_cast<const unsigned char *>(c.bytes.data()),
                                 static_cast<int>(c.bytes.size()), used);
        EXPECT_EQ(point, c.point) << c.what;
        EXPECT_EQ(used, c.used) << c.what;
    }
}

TEST(Utf8, WholeTextIsUtf8OnlyWhenEveryCharacterIs)
{
    // The empty text counts as UTF-8; one bad or cut-off character anywhere makes the whole text
    // fail.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"caf\xC3\xA9 \xE2\x96\x91\xF0\x9F\x98\x80", true},
        {"caf\xC3\xA9\x82", false},            // a code page 437 byte after UTF-8
        {"\xC4\xC4\xC4", false},               // a line of box pieces
        {"ends inside a character \xE2\x96", false},
    };
    // The text is streamed on failure to name the case.
    for (const auto &[text, whole] : cases)
        EXPECT_EQ(is_utf8(reinterpret_cast<const unsigned char *>(text.data()),
                          static_cast<long>(text.size())), whole) << text;
}

}  // namespace
