// Drawing what the rasteriser's 16 colours and 256 glyphs leave out: cells
// with colours of their own, the second half of a 512-character font, and
// rows with neither drawn exactly as the rasteriser draws them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pixels/font.h"
#include "pixels/picture_render.h"

namespace {

// A font of 8 by 2 cells: glyph 'a' has its left half set on both lines.
Font test_font(unsigned char bits)
{
    Font font = {};
    font.width = 8;
    font.height = 2;
    font.glyphs['a'][0] = font.glyphs['a'][1] = bits;
    return font;
}

TEST(PictureRender, OwnColoursAndTheSecondHalfOfAFont)
{
    Font font = test_font(0xF0);
    Font high_half = test_font(0x0F);
    // Dark foregrounds take the first half. Cell 0: no colours of its own;
    // cell 1: foreground 200, background 17;
    // cell 2: bright foreground (0x0C) in a 512-character font: the second
    // half's glyph in dark red (4); cell 3: blinking, hidden in this phase,
    // its own background kept.
    const unsigned char cells[8] = {'a', 0x17, 'a', 0x17, 'a', 0x0C, 'a', 0x97};
    const unsigned char colours[8] = {0, 0, 200, 17, 0, 0, 0, 33};
    std::vector<unsigned char> line(32);
    render_picture_scan_line(cells, colours, 4, font, &high_half, 1, BitSevenBlinkHidden, line.data());
    const std::vector<unsigned char> expected = {
        7, 7, 7, 7, 1, 1, 1, 1,              // as the attribute says
        200, 200, 200, 200, 17, 17, 17, 17,  // its own colours
        0, 0, 0, 0, 4, 4, 4, 4,              // the high glyph, dark
        33, 33, 33, 33, 33, 33, 33, 33,      // hidden: all background
    };
    EXPECT_EQ(line, expected);

    // Without colours and a second half it is the rasteriser's line.
    std::vector<unsigned char> plain(32), reference(32);
    render_picture_scan_line(cells, nullptr, 4, font, nullptr, 0, BitSevenBackground, plain.data());
    render_scan_line(cells, 4, font, 0, BitSevenBackground, reference.data());
    EXPECT_EQ(plain, reference);
}

}  // namespace
