// Presenting the emulated screen: which rows show, where the picture lands,
// what ncurses is handed for each cell, and that nothing unchanged is sent.
#include <gtest/gtest.h>

#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "art/cp437.h"
#include "screen/screen.h"
#include "screen/terminal/cell_colour.h"
#include "screen/terminal/present.h"

namespace {

TEST(RowScan, ShiftsOfEightAndMoreShowThePictureOneRowFurtherDown)
{
    struct Case {
        int row, row_scan, expected;
    };
    const Case cases[] = {
        {0, 0, 0}, {24, 0, 24}, {0, 7, 0}, {24, 7, 24},
        {0, 8, 1}, {23, 8, 24}, {24, 8, 25}, {24, 15, 25},
    };
    for (const Case &c : cases)
        EXPECT_EQ(source_row(c.row, c.row_scan), c.expected) << c.row << " " << c.row_scan;
}

TEST(Placement, CentredWhenLargerClippedWhenSmaller)
{
    struct Case {
        int rows, columns;
        Placement expected;
    };
    const Case cases[] = {
        {25, 80, {0, 0, 25, 80}},
        {30, 100, {2, 10, 25, 80}},
        {26, 81, {0, 0, 25, 80}},
        {20, 60, {0, 0, 20, 60}},
        {40, 50, {7, 0, 25, 50}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        Placement placement = place_picture(c.rows, c.columns);
        EXPECT_EQ(placement.top, c.expected.top) << c.rows << "x" << c.columns;
        EXPECT_EQ(placement.left, c.expected.left) << c.rows << "x" << c.columns;
        EXPECT_EQ(placement.rows, c.expected.rows) << c.rows << "x" << c.columns;
        EXPECT_EQ(placement.columns, c.expected.columns) << c.rows << "x" << c.columns;
    }
}

TEST(SizeNotice, ShownOnlyWhileTheTerminalIsSmallerThanNeeded)
{
    struct Case {
        int rows_needed, rows, columns;
        const char *notice;   // "" when the picture is shown
    };
    const Case cases[] = {
        {21, 21, 80, ""},   // exactly the panel's rows
        {21, 20, 80, "quince needs 80x21 cells, this terminal is 80x20"},
        {21, 60, 79, "quince needs 80x21 cells, this terminal is 79x60"},
        {1, 1, 80, ""},
        {1, 40, 79, "quince needs 80 columns, this terminal has 79"},
    };
    for (const Case &c : cases) {
        char notice[96] = "untouched";
        int length = size_notice(notice, sizeof notice, c.rows_needed, c.rows, c.columns);
        std::string shown = length == 0 ? "" : std::string(notice, static_cast<size_t>(length));
        EXPECT_EQ(shown, c.notice) << c.rows << "x" << c.columns;
    }
}

// ncurses drawing into a file instead of a terminal, so the bytes it sends
// can be counted.
class PresentOnTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        // The host draws glyphs in a UTF-8 locale.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        output = std::tmpfile();
        input = std::fopen("/dev/null", "r");
        ASSERT_NE(output, nullptr);
        ASSERT_NE(input, nullptr);
        terminal = newterm("xterm-256color", output, input);
        ASSERT_NE(terminal, nullptr);
        resize_term(screen_rows, screen_columns);
        idlok(stdscr, TRUE);
        start_color();
        colour_pairs_setup(Colour256);
        present_invalidate(Colour256);
        std::memset(memory, 0, sizeof memory);
    }

    void TearDown() override
    {
        endwin();
        delscreen(terminal);
        std::fclose(output);
        std::fclose(input);
    }

    long bytes_sent_by(int row_scan, bool blink_enabled = true)
    {
        std::fflush(output);
        long before = std::ftell(output);
        present_frame(memory, row_scan, blink_enabled, false);
        std::fflush(output);
        return std::ftell(output) - before;
    }

    // The character, colour pair and attributes ncurses holds for a screen cell.
    void shown(int y, int x, wchar_t *glyph, int *pair, attr_t *attributes = nullptr)
    {
        cchar_t cell;
        mvwin_wch(stdscr, y, x, &cell);
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t held = 0;
        short short_pair = 0;
        getcchar(&cell, text, &held, &short_pair, pair);
        *glyph = text[0];
        if (attributes != nullptr)
            *attributes = held;
    }

    unsigned char memory[window_bytes];
    FILE *output = nullptr;
    FILE *input = nullptr;
    SCREEN *terminal = nullptr;
};

TEST_F(PresentOnTerminal, EveryCodeShowsAsItsGlyphNeverAsAControl)
{
    // All 256 codes, ESC (1Bh) among them, in every colour, blinking or not.
    for (int cell = 0; cell < screen_rows * screen_columns; cell++) {
        memory[cell * 2] = static_cast<unsigned char>(cell);
        memory[cell * 2 + 1] = static_cast<unsigned char>(cell / 7);
    }
    bytes_sent_by(0);
    for (int cell = 0; cell < screen_rows * screen_columns; cell++) {
        wchar_t glyph = 0;
        int pair = -1;
        attr_t attributes = 0;
        shown(cell / screen_columns, cell % screen_columns, &glyph, &pair, &attributes);
        unsigned char character = static_cast<unsigned char>(cell);
        bool blinking = (memory[cell * 2 + 1] & 0x80) != 0;
        EXPECT_EQ((attributes & A_BLINK) != 0, blinking) << cell;
        EXPECT_EQ(static_cast<unsigned>(glyph), cp437_code_points[character]) << cell;
        EXPECT_GE(static_cast<unsigned>(glyph), 0x20u) << cell;
        EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << cell;
        EXPECT_EQ(pair, cell_look(memory[cell * 2 + 1], Colour256, true).pair) << cell;
    }
}

// Decodes what ncurses sent, leaving out its escape sequences: the code points
// of the text, with -1 for a control byte outside a sequence other than the
// cursor motions CR, LF and BS.
std::vector<int> text_sent(const std::string &bytes)
{
    std::vector<int> text;
    size_t at = 0;
    while (at < bytes.size()) {
        unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte == 0x1B && at + 1 < bytes.size()) {
            char kind = bytes[at + 1];
            at += 2;
            if (kind == '[') {
                while (at < bytes.size() && !(bytes[at] >= 0x40 && bytes[at] <= 0x7E))
                    at++;
                at++;
            } else if (kind == '(' || kind == ')') {
                at++;
            }
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            if (byte != '\r' && byte != '\n' && byte != '\b')
                text.push_back(-1);
            at++;
            continue;
        }
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        int code_point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int i = 1; i < length && at + i < bytes.size(); i++)
            code_point = code_point << 6 | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
        text.push_back(code_point);
        at += length;
    }
    return text;
}

TEST_F(PresentOnTerminal, ControlCodesInCellsReachTheTerminalOnlyAsGlyphs)
{
    // The codes below 20h and 7Fh, ESC (1Bh) among them, as art and file
    // names may hold them.
    const unsigned char controls[] = {0x00, 0x01, 0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1B, 0x7F,
                                      0x0E, 0x0F, 0x18, 0x1A, 0x1F};
    std::set<int> glyphs = {' '};
    for (unsigned char code : controls)
        glyphs.insert(cp437_code_points[code]);
    for (int cell = 0; cell < screen_rows * screen_columns; cell++) {
        memory[cell * 2] = controls[(cell * 5 + cell / 80) % sizeof controls];
        memory[cell * 2 + 1] = 0x07;
    }
    std::fflush(output);
    long before = std::ftell(output);
    bytes_sent_by(0);
    std::string bytes(static_cast<size_t>(std::ftell(output) - before), '\0');
    ASSERT_EQ(pread(fileno(output), bytes.data(), bytes.size(), before),
              static_cast<ssize_t>(bytes.size()));
    std::vector<int> text = text_sent(bytes);
    std::set<int> seen(text.begin(), text.end());
    for (int code_point : seen)
        EXPECT_TRUE(glyphs.count(code_point)) << std::hex << code_point;
    EXPECT_TRUE(seen.count(0x2190));   // ESC's glyph, the arrow left
}

TEST_F(PresentOnTerminal, RowScanSelectsTheRowsShown)
{
    // Each text memory row filled with its own letter, the 26th included.
    for (int row = 0; row <= screen_rows; row++)
        for (int column = 0; column < screen_columns; column++) {
            memory[row * row_bytes + column * 2] = static_cast<unsigned char>('A' + row);
            memory[row * row_bytes + column * 2 + 1] = 0x07;
        }
    struct Case {
        int row_scan;
        wchar_t top, bottom;
    };
    for (Case c : {Case{0, L'A', L'Y'}, Case{7, L'A', L'Y'}, Case{8, L'B', L'Z'},
                   Case{15, L'B', L'Z'}, Case{0, L'A', L'Y'}}) {
        bytes_sent_by(c.row_scan);
        wchar_t glyph = 0;
        int pair = 0;
        shown(0, 40, &glyph, &pair);
        EXPECT_EQ(glyph, c.top) << c.row_scan;
        shown(24, 79, &glyph, &pair);
        EXPECT_EQ(glyph, c.bottom) << c.row_scan;
    }
}

TEST_F(PresentOnTerminal, AnUnchangedFrameSendsNothingAndOneCellLittle)
{
    for (int offset = 0; offset < window_bytes; offset += 2) {
        memory[offset] = static_cast<unsigned char>('a' + offset % 26);
        memory[offset + 1] = static_cast<unsigned char>(offset % 127);
    }
    long full = bytes_sent_by(0);
    EXPECT_GT(full, 4000);
    EXPECT_EQ(bytes_sent_by(0), 0);
    memory[12 * row_bytes + 40 * 2] = 0xDB;
    long one_cell = bytes_sent_by(0);
    EXPECT_GT(one_cell, 0);
    EXPECT_LT(one_cell, 100);
    EXPECT_EQ(bytes_sent_by(0), 0);
    // Only whole rows change with the row scan: rows 1 to 25 shown, 25 rows moved.
    EXPECT_GT(bytes_sent_by(8), 0);
    EXPECT_EQ(bytes_sent_by(9), 0);
}

TEST_F(PresentOnTerminal, AOneColumnPanRightGoesOutAsDeleteCharacter)
{
    // A picture 100 columns wide in the 80-column terminal, every cell its
    // own: panned a column right, each row moves by the terminal's delete
    // character and the one new column, a small part of what drawing every
    // cell again costs; panned back (redrawn) or right again, ncurses holds
    // the picture at its new column.
    constexpr int wide = 100;
    static unsigned char picture[(screen_rows + 1) * wide * 2];
    for (int cell = 0; cell < (screen_rows + 1) * wide; cell++) {
        picture[cell * 2] = static_cast<unsigned char>('A' + cell % 7 + cell / wide % 5);
        picture[cell * 2 + 1] = static_cast<unsigned char>(cell / 3 % 120 + 1);
    }
    auto window_at = [&](int left) {
        for (int row = 0; row <= screen_rows; row++)
            std::memcpy(memory + row * row_bytes, picture + (row * wide + left) * 2, row_bytes);
    };
    window_at(0);
    long full = bytes_sent_by(0);
    int before = 0;
    for (int left : {1, 2, 1, 0, 1}) {
        window_at(left);
        long pan = bytes_sent_by(0);
        if (left > before) {
            EXPECT_LT(pan * 10, full) << "to column " << left << ": " << pan << " bytes of " << full;
        }
        before = left;
        // What ncurses holds as shown is the picture at its new column.
        for (int row = 0; row < screen_rows; row += 6)
            for (int column = 0; column < screen_columns; column += 13) {
                wchar_t glyph;
                int pair;
                shown(row, column, &glyph, &pair);
                EXPECT_EQ(glyph, static_cast<wchar_t>(memory[row * row_bytes + column * 2])) << row << "," << column;
            }
    }
}

TEST_F(PresentOnTerminal, TheCursorStandsOnItsCellAndMovesWithoutARedraw)
{
    present_frame(memory, 0, true, true, 3 * screen_columns + 7);
    int y = 0, x = 0;
    getyx(stdscr, y, x);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(curs_set(1), 1) << "the cursor was shown";
    // A move alone sends a cursor address, a few bytes; the same place nothing.
    std::fflush(output);
    long before = std::ftell(output);
    present_frame(memory, 0, true, true, 24 * screen_columns + 79);
    std::fflush(output);
    long moved = std::ftell(output) - before;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 16);
    getyx(stdscr, y, x);
    EXPECT_EQ(y, 24);
    EXPECT_EQ(x, 79);
    before = std::ftell(output);
    present_frame(memory, 0, true, true, 24 * screen_columns + 79);
    std::fflush(output);
    EXPECT_EQ(std::ftell(output) - before, 0);
    // Hidden again by the program.
    present_frame(memory, 0, true, false, 24 * screen_columns + 79);
    EXPECT_EQ(curs_set(0), 0) << "the cursor was hidden";
}

TEST_F(PresentOnTerminal, WithBlinkDisabledBitSevenCellsShowBrightBackgroundsAndNoBlink)
{
    // The top half blinks white on blue (or is white on light blue); the
    // bottom half is white on blue without bit 7.
    for (int cell = 0; cell < screen_rows * screen_columns; cell++) {
        memory[cell * 2] = 'x';
        memory[cell * 2 + 1] = cell < 1000 ? 0x9F : 0x1F;
    }
    const int light_blue_pair = cell_look(0x9F, Colour256, false).pair;
    const int blue_pair = cell_look(0x1F, Colour256, true).pair;
    ASSERT_NE(light_blue_pair, blue_pair);
    struct Case {
        bool blink_enabled;
        attr_t blink;      // of the bit 7 cells
        int pair;          // likewise
    };
    for (Case c : {Case{true, A_BLINK, blue_pair}, Case{false, 0, light_blue_pair},
                   Case{true, A_BLINK, blue_pair}}) {
        // Only the bit 7 cells change: half the screen or less is sent.
        long sent = bytes_sent_by(0, c.blink_enabled);
        EXPECT_GT(sent, 0);
        for (int cell : {0, 999, 1000, 1998}) {
            wchar_t glyph = 0;
            int pair = -1;
            attr_t attributes = 0;
            shown(cell / screen_columns, cell % screen_columns, &glyph, &pair, &attributes);
            bool bit_seven = cell < 1000;
            EXPECT_EQ(attributes & A_BLINK, bit_seven ? c.blink : 0) << cell;
            EXPECT_EQ(pair, bit_seven ? c.pair : blue_pair) << cell;
        }
    }
    long toggle = bytes_sent_by(0, false);
    EXPECT_EQ(bytes_sent_by(0, false), 0);
    present_invalidate(Colour256);
    long everything = bytes_sent_by(0, false);
    EXPECT_LT(toggle, everything * 3 / 4);
}

// On a terminal that takes 24-bit colour the VGA colours go out exactly.
TEST(PresentDirectColour, ExactPaletteValuesAreSent)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    FILE *output = std::tmpfile();
    FILE *input = std::fopen("/dev/null", "r");
    SCREEN *terminal = newterm("xterm-direct", output, input);
    ASSERT_NE(terminal, nullptr) << "xterm-direct comes with Debian's ncurses-term";
    resize_term(screen_rows, screen_columns);
    int depth = terminal_colour_depth();
    ASSERT_EQ(depth, ColourDirect);
    colour_pairs_setup(depth);
    present_invalidate(depth);
    unsigned char memory[window_bytes] = {};
    for (int cell = 0; cell < screen_rows * screen_columns; cell++) {
        memory[cell * 2] = 0xDB;
        memory[cell * 2 + 1] = cell < 1000 ? 0x06 : 0x1E;   // brown on black, yellow on blue
    }
    present_frame(memory, 0, true, false);
    std::fflush(output);
    std::string bytes(static_cast<size_t>(std::ftell(output)), '\0');
    ASSERT_EQ(pread(fileno(output), bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    EXPECT_NE(bytes.find("38:2::170:85:0m"), std::string::npos);    // brown AA5500h
    EXPECT_NE(bytes.find("48:2::1:1:1m"), std::string::npos);       // black, past the palette
    EXPECT_NE(bytes.find("38:2::255:255:85m"), std::string::npos);  // yellow FFFF55h
    EXPECT_NE(bytes.find("48:2::0:0:170m"), std::string::npos);     // blue 0000AAh
    endwin();
    delscreen(terminal);
    std::fclose(output);
    std::fclose(input);
}

}  // namespace
