// The ANSI interpreter: characters, line breaks, tabs, cursor moves, saved
// positions, colours, the end step and the row count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"

namespace {

// Most inputs end with ESC[H: the cursor then stands at row 0, cell 0, where
// the end step has no cell to clear, and the last character stays in view.
const std::string home = "\x1b[H";

struct AnsiCase {
    const char *name;
    std::string bytes;
    int rows;                        // canvas_rows expected
    std::vector<std::string> text;   // rows from 0 (zero cells trimmed); later rows empty
};

std::string ansi_row(int row) { return row_text(row, 0, 0); }

// Loads the case, lays it out and checks canvas_rows, then each row below canvas_dirty_rows, so a
// stray character past the case's text fails; a failed ASSERT ends only this helper and the next
// case still runs.
void expect_layout(const AnsiCase &c)
{
    SCOPED_TRACE(c.name);
    load_bytes(c.bytes);
    layout_ansi();
    EXPECT_EQ(canvas_rows, c.rows);
    // Rows past those the Canvas has taken are zero.
    for (int row = 0; row < canvas_dirty_rows; row++) {
        std::string expected = row < static_cast<int>(c.text.size()) ? c.text[row] : "";
        ASSERT_EQ(ansi_row(row), expected) << "row " << row;
    }
}

// Expected text with one line at `row`: row + 1 entries, all empty but the last, e.g. rows_with(2,
// "X") gives {"", "", "X"}.
std::vector<std::string> rows_with(int row, const std::string &text)
{
    std::vector<std::string> rows(static_cast<size_t>(row) + 1);
    rows[static_cast<size_t>(row)] = text;
    return rows;
}

// Exactly one full row, so whatever follows it starts at row 1.
const std::string eighty = letters(80);

TEST(LayoutAnsi, CharactersLineBreaksAndTheEndStep)
{
    // The end step clears the cell just before the final cursor: "XY\r\nZ" leaves the cursor at
    // row 1, cell 1, so Z at cell 0 goes and the count falls to 1; "AB\x1b[3;" stops after B at
    // cell 2, so B goes.
    const AnsiCase cases[] = {
        {"empty file", "", 0, {}},
        {"the last character is cleared by the end step", "XY\r\nZ", 1, {"XY"}},
        {"full row then CR LF leaves an empty row", eighty + "\r\nX\r\n", 3, {eighty, "", "X"}},
        {"long line wraps, its last cell cleared", letters(100), 2,
         {eighty, letters(100).substr(80, 19)}},
        {"LF, lone CR and lone ESC are characters", "A\nB\rC\x1b" "D" + home, 1,
         {"A\nB\rC\x1b" "D"}},
        {"the end step at the row start clears the row above's last cell",
         eighty + "\x1b[B", 1, {letters(79)}},
        {"last non-empty row decides the count", "\x1b[40HXY\x1b[200B", 41, rows_with(40, "XY")},
        {"a space with attribute 0 is not empty", "\x1b[30;40m\x1b[7H \x1b[H", 8, rows_with(7, " ")},
        {"unknown and standard-but-unused commands are consumed", "\x1b[2J\x1b[KX" + home, 1, {"X"}},
        {"a non-digit ends the sequence", "\x1b[?7hX" + home, 1, {"7hX"}},
        {"a sequence cut off by the end of data ends the layout", "AB\x1b[3;", 1, {"A"}},
        {"ESC as the last byte is a character, cleared", "AB\x1b", 1, {"AB"}},
    };
    for (const AnsiCase &c : cases)
        expect_layout(c);
}

TEST(LayoutAnsi, TabStopsEveryEightCells)
{
    // A tab moves to the next multiple of eight and leaves the skipped cells zero, e.g. cell 3 to
    // cell 8 over five zero cells; from cell 72 or 79 the next stop is 80, the row end, so X lands
    // at row 1, cell 0.
    const AnsiCase cases[] = {
        {"tab at cell 0", "\tX" + home, 1, {std::string(8, '\0') + "X"}},
        {"tab at cell 3", "abc\tX" + home, 1, {"abc" + std::string(5, '\0') + "X"}},
        {"tab from a stop moves eight cells", letters(8) + "\tX" + home, 1,
         {letters(8) + std::string(8, '\0') + "X"}},
        {"tab at cell 72 goes to the next row", letters(72) + "\tX" + home, 2, {letters(72), "X"}},
        {"tab at cell 79 goes to the next row", letters(79) + "\tX" + home, 2, {letters(79), "X"}},
    };
    for (const AnsiCase &c : cases)
        expect_layout(c);
}

TEST(LayoutAnsi, CursorMoves)
{
    const std::string pad5(5, '\0');
    // Rows and cells count from zero, so ESC[10;5H gives 11 rows. An omitted parameter moves A to
    // D by one, but an explicit 0 or an empty one moves nothing. A and B also return to cell 0,
    // and C past cell 79 starts the next row.
    const AnsiCase cases[] = {
        {"H row and cell", "\x1b[10;5HX" + home, 11, rows_with(10, pad5 + "X")},
        {"f like H", "\x1b[3;2fX" + home, 4, rows_with(3, std::string(2, '\0') + "X")},
        {"H without parameters", "ab\x1b[HX" + home, 1, {"Xb"}},
        {"H with zeros", "ab\x1b[0;0HX\x1b[H", 1, {"Xb"}},
        {"H with an empty row", "\x1b[;5HX" + home, 1, {pad5 + "X"}},
        {"A three rows up, to the row start", "\x1b[5;3H\x1b[3AX" + home, 3, rows_with(2, "X")},
        {"A without parameters moves one row", "\x1b[5;3H\x1b[AX" + home, 5, rows_with(4, "X")},
        {"A with 0 keeps the row", "\x1b[5;3H\x1b[0AX" + home, 6, rows_with(5, "X")},
        {"A with an empty parameter keeps the row", "\x1b[5;3H\x1b[;AX" + home, 6, rows_with(5, "X")},
        {"A above row 0 stops at row 0", "\x1b[2;3H\x1b[9AX" + home, 1, {"X"}},
        {"B without parameters moves one row", "ab\x1b[BX" + home, 2, {"ab", "X"}},
        {"B four rows", "ab\x1b[4BX" + home, 5, {"ab", "", "", "", "X"}},
        {"C five cells", "\x1b[5CX" + home, 1, {pad5 + "X"}},
        {"C without parameters moves one cell", "a\x1b[CX" + home, 1, {std::string("a\0X", 3)}},
        {"C with 0 stays", "a\x1b[0CX" + home, 1, {"aX"}},
        {"C past the row end starts a new row", "\x1b[90CX" + home, 2, {"", "X"}},
        {"D two cells", "abc\x1b[2DX" + home, 1, {"aXc"}},
        {"D without parameters moves one cell", "abc\x1b[DX" + home, 1, {"abX"}},
        {"D before cell 0 stops at cell 0", "ab\x1b[9DX" + home, 1, {"Xb"}},
        {"u restores row and column of s", "\x1b[3;4H\x1b[s\x1b[10;10H\x1b[uX" + home, 4,
         rows_with(3, std::string(4, '\0') + "X")},
        {"a huge parameter saturates", "\x1b[99999999999999999999CX" + home, 2, {"", "X"}},
        {"huge rows put nothing on the Canvas", "\x1b[99999999999999999999;5HX\x1b[99999BY", 0, {}},
    };
    for (const AnsiCase &c : cases)
        expect_layout(c);
}

TEST(LayoutAnsi, TheBottomOfTheCanvas)
{
    // The last row the Canvas has is canvas_row_limit - 1; what would go
    // below it is dropped, and the count is one past the last row in use.
    std::vector<std::string> last(canvas_row_limit);
    // to_last goes from row 0 down canvas_row_limit - 1 rows to the last row; to_near stops nine
    // rows above it, so its X gives a count of canvas_row_limit - 9.
    last[canvas_row_limit - 1] = "X";
    std::vector<std::string> near(canvas_row_limit - 9);
    near[canvas_row_limit - 10] = "X";
    const std::string to_last = "\x1b[" + std::to_string(canvas_row_limit - 1) + "B";
    const std::string to_near = "\x1b[" + std::to_string(canvas_row_limit - 10) + "B";
    const AnsiCase cases[] = {
        {"the last row", to_last + "X" + home, canvas_row_limit, last},
        {"a new row past the last is dropped", to_last + "X\r\nY" + home, canvas_row_limit, last},
        {"B past the last row is dropped", to_near + "X\x1b[50BY" + home, canvas_row_limit - 9, near},
        {"rows past the Canvas are dropped, the parse goes on",
         "\x1b[" + std::to_string(canvas_row_limit + 5) + "BZZZ\x1b[H" + to_near + "X" + home,
         canvas_row_limit - 9, near},
    };
    for (const AnsiCase &c : cases)
        expect_layout(c);
}

TEST(LayoutAnsi, GraphicRendition)
{
    struct RenditionCase {
        const char *sequences;
        unsigned char attribute;
    };
    // 1;5;37;44 gives 0x80 blink + 0x10 blue background + 0x08 bright + 7 white = 159. After 7 the
    // colours are swapped to 0x70, bright and blink are dropped, and 44 then sets the low nibble,
    // giving 113. Only five parameters count: 1;2;3;4;5;31 ends at 0x8F, and 31 to 36 ends at
    // magenta 5. An empty last parameter resets like 0; 8, 2J and huge values change nothing.
    const RenditionCase cases[] = {
        {"", 0x07},
        {"\x1b[1;5;37;44m", 159},
        {"\x1b[31m", 4},
        {"\x1b[33m", 6},
        {"\x1b[34m", 1},
        {"\x1b[41m", 0x47},
        {"\x1b[0m\x1b[7m", 112},
        {"\x1b[1;7m", 112},
        {"\x1b[7;44m", 113},
        {"\x1b[5;7m", 112},
        {"\x1b[31m\x1b[m", 0x07},
        {"\x1b[1;34;m", 0x07},
        {"\x1b[1;31m\x1b[8m", 0x0C},
        {"\x1b[1;31m\x1b[2J", 0x0C},
        {"\x1b[1;2;3;4;5;31m", 143},   // the sixth parameter has no slot
        {"\x1b[31;32;33;34;35;36m", 5},
        {"\x1b[31;99999999999999999999m", 4},
    };
    for (const RenditionCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.sequences)));
        // X takes the attribute in force when it is written, and home keeps the end step from
        // clearing it.
        load_bytes(std::string(c.sequences) + "X" + home);
        layout_ansi();
        EXPECT_EQ(ansi_row(0), "X");
        EXPECT_EQ(attribute_at(0, 0), c.attribute);
    }
}

TEST(LayoutAnsi, EveryFileStartsFromTheSameState)
{
    // A file that leaves blink, reverse and a saved position behind...
    load_bytes("\x1b[5;7m\x1b[12;30H\x1b[s");
    layout_ansi();
    // ...has no effect on the next one.
    expect_layout({"fresh state", "\x1b[32m\x1b[uX" + home, 1, {"X"}});
    // Green on black: the blink and reverse are gone, and ESC[u with nothing saved in this file
    // puts X at row 0, cell 0.
    EXPECT_EQ(attribute_at(0, 0), 2);
}

TEST(LayoutAnsi, ColourMapPutsAnsiColoursInAttributeOrder)
{
    // black, red, green, yellow, blue, magenta, cyan, white
    const unsigned char expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Each entry swaps bits 0 and 2 of the ANSI colour number, e.g. red 1 becomes 4 and yellow 3
    // becomes 6.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(colour_map[i], expected[i]) << "ANSI colour " << i;
}

TEST(LayoutAnsi, ApplyCsiReturnsThePositionAfterTheFinalByte)
{
    load_bytes("\x1b[12;3Hrest");
    // Starting just past ESC[, the parse stops after the H at index 6 and returns 7; column then
    // holds 6 for the parameter 3.
    EXPECT_EQ(apply_csi(2), 7);
    EXPECT_EQ(ansi_state.row, 12);
    EXPECT_EQ(ansi_state.column, 6);
    load_bytes("\x1b[12;3");
    // With no final byte before the data ends, the result is load_length, which ends the layout.
    EXPECT_EQ(apply_csi(2), load_length);
}

}  // namespace
