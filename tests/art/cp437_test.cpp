// Glyphs and colours as hosts and tools show them.
#include <gtest/gtest.h>

#include <cstring>

#include "art/cp437.h"
#include "art/palette.h"

namespace {

// All 256 codes are converted, and each must give at least one byte that is neither a C0 control,
// DEL nor a C1 control.
TEST(Cp437, NoCodeBecomesAControlCharacter)
{
    for (int character = 0; character < 256; character++) {
        char out[3];
        int length = cp437_to_utf8(static_cast<unsigned char>(character), out);
        ASSERT_GE(length, 1);
        unsigned char first = static_cast<unsigned char>(out[0]);
        // Only the first byte can be a C0 control or DEL, since in UTF-8 every byte below 80h is a
        // whole character.
        EXPECT_FALSE(first < 0x20 || first == 0x7F) << character;
        // C1 controls are U+0080 to U+009F: UTF-8 C2 80 to C2 9F.
        EXPECT_FALSE(length == 2 && first == 0xC2 && static_cast<unsigned char>(out[1]) < 0xA0)
            << character;
    }
}

TEST(Cp437, KnownGlyphs)
{
    struct { unsigned char character; const char *utf8; } cases[] = {
        {0x00, " "}, {0x1B, "\xE2\x86\x90"}, {'A', "A"}, {0x7F, "\xE2\x8C\x82"},
        {0xB0, "\xE2\x96\x91"}, {0xC9, "\xE2\x95\x94"}, {0xDB, "\xE2\x96\x88"},
        {0xE1, "\xC3\x9F"}, {0xFE, "\xE2\x96\xA0"},
    };
    // Only the returned length is read, so the conversion need not terminate its output.
    for (const auto &c : cases) {
        char out[4] = {};
        int length = cp437_to_utf8(c.character, out);
        EXPECT_EQ(std::string(out, length), c.utf8) << int(c.character);
    }
}

// A code point with no glyph answers -1, even 1Bh, although code 1Bh itself shows as a glyph.
TEST(Cp437, CodePointsMapBack)
{
    EXPECT_EQ(cp437_from_code_point(0x2588), 0xDB);
    EXPECT_EQ(cp437_from_code_point('a'), 'a');
    EXPECT_EQ(cp437_from_code_point(0x00E9), 0x82);
    EXPECT_EQ(cp437_from_code_point(0x1B), -1);
    EXPECT_EQ(cp437_from_code_point(0x4E2D), -1);
}

TEST(Palette, BrownAndTheStandInsForIt)
{
    EXPECT_EQ(vga_palette[6].red, 0xAA);
    EXPECT_EQ(vga_palette[6].green, 0x55);
    EXPECT_EQ(vga_palette[6].blue, 0x00);
    EXPECT_EQ(nearest_xterm256(6), 130);    // AF5F00
    EXPECT_EQ(nearest_xterm256(15), 231);
    EXPECT_EQ(nearest_xterm256(0), 16);
    // The VGA order puts blue at 1, where the ANSI order puts red, so ansi_colour reorders the
    // indices.
    EXPECT_EQ(ansi_colour(1), 4);           // blue
    EXPECT_EQ(ansi_colour(12), 1);          // light red: red, bold
}

}  // namespace
