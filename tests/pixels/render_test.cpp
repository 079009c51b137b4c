// Pixel probes of the emulated screen: glyph pixels, the ninth column, the
// background's use of bit 7 for blink, the blink phases and the row scan.
#include <gtest/gtest.h>

#include <cstring>

#include "pixels/font.h"
#include "pixels/vga_render.h"

namespace {

unsigned char memory[window_bytes];
unsigned char pixels[screen_pixels];

class Render : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
        std::memset(memory, 0, sizeof memory);
    }
    static void put(int row, int column, unsigned char character, unsigned char attribute)
    {
        memory[row * row_bytes + column * 2] = character;
        memory[row * row_bytes + column * 2 + 1] = attribute;
    }
    static int pixel(int x, int y) { return pixels[y * screen_width + x]; }
};

}  // namespace

TEST_F(Render, GlyphPixelsInForegroundAndBackground)
{
    put(2, 5, 'A', 0x1E);   // yellow on blue
    render_screen(memory, 0, true, 0, pixels);
    const char *expected[16] = {
        ".........", ".........", "...#.....", "..###....", ".##.##...", "##...##..",
        "##...##..", "#######..", "##...##..", "##...##..", "##...##..", "##...##..",
        ".........", ".........", ".........", ".........",
    };
    for (int line = 0; line < 16; line++)
        for (int x = 0; x < cell_width; x++)
            EXPECT_EQ(pixel(5 * cell_width + x, 2 * cell_height + line), expected[line][x] == '#' ? 14 : 1)
                << "line " << line << " column " << x;
    EXPECT_EQ(pixel(5 * cell_width - 1, 2 * cell_height + 7), 0) << "the cell to the left is untouched";
}

TEST_F(Render, NinthColumnContinuesOnlyLineGraphics)
{
    // A font of solid glyphs: every eighth column is foreground, so the ninth
    // shows the rule alone.
    static unsigned char solid[4 + 256 * 16];
    std::memset(solid, 0xFF, sizeof solid);
    solid[0] = 0x36;
    solid[1] = 0x04;
    solid[2] = 0x00;
    solid[3] = 16;
    ASSERT_TRUE(parse_psf_font(solid, sizeof solid));
    struct Case {
        unsigned char character;
        bool continued;
    } cases[] = {
        {0xBF, false}, {0xC0, true}, {0xC4, true}, {0xD5, true}, {0xDF, true},
        {0xE0, false}, {0xB3, false}, {0xB2, false}, {'A', false}, {0xFF, false},
    };
    for (const Case &c : cases) {
        put(0, 0, c.character, 0x4F);
        render_screen(memory, 0, true, 0, pixels);
        EXPECT_EQ(pixel(7, 9), 15) << std::hex << int(c.character);
        EXPECT_EQ(pixel(8, 9), c.continued ? 15 : 4) << std::hex << int(c.character);
    }
    // In the range, a scan line whose eighth column is background stays so.
    ASSERT_TRUE(load_font(console_font_path));
    put(0, 0, 0xC4, 0x4F);
    render_screen(memory, 0, true, 0, pixels);
    EXPECT_EQ(pixel(8, 7), 15);
    EXPECT_EQ(pixel(8, 6), 4);
}

TEST_F(Render, BitSevenBlinksTheForegroundAndLeavesTheBackgroundDark)
{
    put(0, 0, 0xDB, 0xF4);   // blinking red block on light grey, not on white
    struct Phase {
        long frame;
        int expected;
    } phases[] = {{0, 4}, {15, 4}, {16, 7}, {31, 7}, {32, 4}, {47, 4}, {48, 7}, {70 * 60, 4}};
    for (const Phase &phase : phases) {
        render_screen(memory, 0, true, phase.frame, pixels);
        EXPECT_EQ(pixel(3, 3), phase.expected) << "frame " << phase.frame;
    }
    put(0, 0, 0xDB, 0x74);   // the same without blink stays in every frame
    render_screen(memory, 0, true, 16, pixels);
    EXPECT_EQ(pixel(3, 3), 4);
}

TEST_F(Render, WithBlinkDisabledBitSevenSelectsTheBrightBackgrounds)
{
    // Every background, dark and bright, behind a red block's top scan line
    // (blank in the glyph) and its solid middle.
    for (int background = 0; background < 16; background++)
        put(0, background, 0xDC, static_cast<unsigned char>(background << 4 | 0x04));
    for (long frame : {0L, 16L, 31L}) {
        render_screen(memory, 0, false, frame, pixels);
        for (int background = 0; background < 16; background++) {
            EXPECT_EQ(pixel(background * cell_width + 3, 1), background) << "frame " << frame;
            EXPECT_EQ(pixel(background * cell_width + 3, 12), 4) << "never hidden, frame " << frame;
        }
    }
    // The export draws the same.
    static unsigned char rows[cell_height * screen_width];
    render_rows(memory, screen_columns, 1, vga_font, false, rows);
    EXPECT_EQ(rows[1 * screen_width + 15 * cell_width + 3], 15);
    render_rows(memory, screen_columns, 1, vga_font, true, rows);
    EXPECT_EQ(rows[1 * screen_width + 15 * cell_width + 3], 7);
}

TEST_F(Render, RowScanMovesThePictureUpAndShowsTheTwentySixthRow)
{
    // Every row a full block in its own colour; row 25, below the screen, in
    // a colour no visible row has.
    for (int row = 0; row <= screen_rows; row++)
        for (int column = 0; column < screen_columns; column++)
            put(row, column, ' ', row == screen_rows ? 0x70 : static_cast<unsigned char>((row % 7) << 4));
    for (int scan : {0, 1, 3, 8, 15}) {
        render_screen(memory, scan, true, 0, pixels);
        SCOPED_TRACE(scan);
        // Row 0 keeps only its last 16 - scan lines at the top.
        EXPECT_EQ(pixel(100, 0), 0);
        EXPECT_EQ(pixel(100, cell_height - scan - 1), 0);
        EXPECT_EQ(pixel(100, cell_height - scan), 1);
        // Row 24 ends scan lines above the bottom; row 25 fills the rest.
        EXPECT_EQ(pixel(719, screen_height - scan - 1), 24 % 7);
        for (int y = screen_height - scan; y < screen_height; y++)
            EXPECT_EQ(pixel(719, y), 7) << "line " << y;
    }
}

TEST_F(Render, RowsForExportShowBlinkingCellsAndEveryRow)
{
    static unsigned char cells[3 * row_bytes];
    static unsigned char rows[3 * cell_height * screen_width];
    std::memset(cells, 0, sizeof cells);
    cells[2 * row_bytes + 79 * 2] = 0xDB;
    cells[2 * row_bytes + 79 * 2 + 1] = 0x8E;   // blinking yellow
    render_rows(cells, screen_columns, 3, vga_font, true, rows);
    EXPECT_EQ(rows[(2 * cell_height + 15) * screen_width + 79 * cell_width + 7], 14);
    EXPECT_EQ(rows[(2 * cell_height + 15) * screen_width + 78 * cell_width + 7], 0);
}

TEST_F(Render, CursorLinesInTheCellsForegroundWhileItShows)
{
    put(2, 3, 0, 0x1E);   // an empty cell, yellow on blue
    for (long frame : {0L, 7L, 8L, 16L}) {
        SCOPED_TRACE(frame);
        bool shown = frame % 16 < 8;
        for (int scan : {0, 5}) {
            render_screen(memory, scan, true, frame, pixels);
            render_cursor(memory, 2 * screen_columns + 3, 13, 14, scan, frame, pixels);
            for (int line = 0; line < 16; line++)
                for (int x = 0; x < cell_width; x++) {
                    int y = 2 * cell_height + line - scan;
                    bool cursor = shown && (line == 13 || line == 14);
                    ASSERT_EQ(pixel(3 * cell_width + x, y), cursor ? 14 : 1) << "line " << line << " x " << x;
                }
            EXPECT_EQ(pixel(4 * cell_width, 2 * cell_height + 13 - scan), 0) << "the next cell is untouched";
        }
    }
    EXPECT_EQ(cursor_shown_in_frame(0), true);
    EXPECT_EQ(cursor_shown_in_frame(8), false);
}

TEST_F(Render, EveryCharacterAndAttributeInFontsOfEitherWidth)
{
    // A font whose lines hold varied bit patterns (so the eighth column is
    // set for some characters and not others), drawn with every attribute in
    // every bit-seven mode, against the pixel rule itself.
    static Font font;
    static unsigned char row_cells[256 * 2];
    static unsigned char line_pixels[256 * 9];
    for (int character = 0; character < 256; character++)
        for (int line = 0; line < glyph_line_limit; line++)
            font.glyphs[character][line] = static_cast<unsigned char>(character * 37 + line * 11 + (character ^ line));
    for (int width : {8, 9})
        for (BitSeven bit_seven : {BitSevenBlinkShown, BitSevenBlinkHidden, BitSevenBackground})
            for (int attribute = 0; attribute < 256; attribute++) {
                font.width = width;
                font.height = 12;
                for (int character = 0; character < 256; character++) {
                    row_cells[character * 2] = static_cast<unsigned char>(character);
                    row_cells[character * 2 + 1] = static_cast<unsigned char>(attribute);
                }
                int foreground = attribute & 0x0F;
                int background = attribute >> 4 & (bit_seven == BitSevenBackground ? 0x0F : 0x07);
                bool hidden = bit_seven == BitSevenBlinkHidden && (attribute & 0x80);
                for (int line = 0; line < font.height; line++) {
                    render_scan_line(row_cells, 256, font, line, bit_seven, line_pixels);
                    for (int character = 0; character < 256; character++) {
                        unsigned bits = hidden ? 0 : font.glyphs[character][line];
                        bool ninth = character >= 0xC0 && character <= 0xDF && (bits & 1);
                        for (int x = 0; x < width; x++) {
                            bool set = x < 8 ? (bits & (0x80 >> x)) != 0 : ninth;
                            ASSERT_EQ(line_pixels[character * width + x], set ? foreground : background)
                                << "width " << width << " mode " << bit_seven << " attribute " << attribute
                                << " character " << character << " line " << line << " x " << x;
                        }
                    }
                }
            }
}
