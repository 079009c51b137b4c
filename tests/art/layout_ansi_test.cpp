// The ANSI interpreter on the Canvas, one row of a table per rule: characters,
// line ends, tabs, the framing of control sequences, cursor moves, clears,
// every graphic rendition value and the row count, checked cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/palette.h"

namespace {

// One row of a layout table: rule labels failures through SCOPED_TRACE, bytes are the whole input,
// and text needs to list rows only up to the last one with content, since every row past
// text.size() is expected to read empty.
struct AnsiCase {
    const char *rule;
    std::string bytes;
    int rows;                        // canvas_rows expected
    std::vector<std::string> text;   // rows from 0 (zero cells trimmed); later rows empty
};

// Reads a row through row_text with a zero character and a zero attribute as the empty cell, so a
// cell the layout never wrote drops out of the trimmed text while a written space, even one of
// attribute 0, stays.
std::string ansi_row(int row) { return row_text(row, 0, 0); }

// Loads the bytes, lays them out with the default colour mode, then checks the count and every row
// up to canvas_dirty_rows, so stale rows left from an earlier case are caught as well.
void expect_layout(const AnsiCase &c)
{
    SCOPED_TRACE(c.rule);
    load_bytes(c.bytes);
    layout_ansi();
    // An EXPECT rather than an ASSERT, so a wrong count still lets the row contents be checked and
    // reported.
    EXPECT_EQ(canvas_rows, c.rows);
    // Rows past those the Canvas has taken are zero.
    for (int row = 0; row < canvas_dirty_rows; row++) {
        std::string expected = row < static_cast<int>(c.text.size()) ? c.text[row] : "";
        // An ASSERT here returns only from expect_layout: the first bad row of a case is reported
        // once, and expect_layouts still runs the next case.
        ASSERT_EQ(ansi_row(row), expected) << "row " << row;
    }
}

void expect_layouts(const std::vector<AnsiCase> &cases)
{
    for (const AnsiCase &c : cases)
        expect_layout(c);
}

// Builds row + 1 rows, all empty but the last; rows_with(40, "XY") gives 41 rows with "XY" at
// index 40, which matches a count of 41.
std::vector<std::string> rows_with(int row, const std::string &text)
{
    std::vector<std::string> rows(static_cast<size_t>(row) + 1);
    rows[static_cast<size_t>(row)] = text;
    return rows;
}

// Skipped cells read back as NUL characters through ansi_row, so expected gaps are written as runs
// of '\0'; a tab at cell 0 reads as blank(8) + "X".
std::string blank(int cells) { return std::string(static_cast<size_t>(cells), '\0'); }

// Exactly one full row: letters(100) is expected to split as 80 and 20, so a row holds 80 cells.
const std::string eighty = letters(80);

TEST(LayoutAnsi, CharactersLineEndsAndTabs)
{
    // Tab stops fall every eight cells: from cell 3 the next stop is 8, hence blank(5) before X;
    // from cell 72 the next stop would be 80, past the row, so X starts row 1 at cell 0 rather
    // than being placed by the tab on the new row.
    expect_layouts({
        {"empty file", "", 0, {}},
        {"the last character stays", "XY\r\nZ", 2, {"XY", "Z"}},
        {"CR LF starts a new row", "AB\r\nCD", 2, {"AB", "CD"}},
        {"a full row then CR LF leaves an empty row", eighty + "\r\nX\r\n", 3, {eighty, "", "X"}},
        {"a long line wraps", letters(100), 2, {eighty, letters(100).substr(80)}},
        {"CR alone returns to cell 0 of its row", "ABC\rX", 1, {"XBC"}},
        {"LF alone starts a new row at cell 0", "AB\nC\n\nD", 4, {"AB", "C", "", "D"}},
        {"CR after the 80th character: the wrap, then cell 0", eighty + "\rX", 2, {eighty, "X"}},
        {"LF after the 80th character: the wrap, then a new row", eighty + "\nX", 3, {eighty, "", "X"}},
        {"other control bytes are characters", "A\x01\x07\x08\x1a" "B", 1, {"A\x01\x07\x08\x1a" "B"}},
        {"ESC before a byte other than [ or ] is a character", "A\x1b" "B", 1, {"A\x1b" "B"}},
        {"ESC as the last byte is a character", "AB\x1b", 1, {"AB\x1b"}},
        {"ESC as the 80th character, then a byte", letters(79) + "\x1bX", 2, {letters(79) + "\x1b", "X"}},
        {"tab at cell 0", "\tX", 1, {blank(8) + "X"}},
        {"tab at cell 3", "abc\tX", 1, {"abc" + blank(5) + "X"}},
        {"tab from a stop moves eight cells", letters(8) + "\tX", 1, {letters(8) + blank(8) + "X"}},
        {"tab at cell 72 goes to the next row", letters(72) + "\tX", 2, {letters(72), "X"}},
        {"tab at cell 79 goes to the next row", letters(79) + "\tX", 2, {letters(79), "X"}},
        {"tab after the 80th character: the wrap, then the tab", eighty + "\tX", 2, {eighty, blank(8) + "X"}},
        {"the last non-empty row decides the count", "\x1b[41HXY\x1b[200B", 41, rows_with(40, "XY")},
        {"a space of attribute 0 is not empty", "\x1b[30;40m\x1b[8H ", 8, rows_with(7, " ")},
    });
}

TEST(LayoutAnsi, ControlSequenceFraming)
{
    // In "\x1b[ 5CX" the space is an intermediate byte, so the '5' after it ends the sequence
    // unused and "5CX" is printed; in the huge-value case the saturated count is held at the row
    // end, so X lands on cell 79.
    expect_layouts({
        {"a private marker: consumed, no effect", "\x1b[?7hX", 1, {"X"}},
        {"a private marker among the parameters", "\x1b[1;?5CX", 1, {"X"}},
        {"every private marker", "\x1b[=5C\x1b[>5C\x1b[<5C\x1b[1:5CX", 1, {"X"}},
        {"an intermediate byte: consumed, no effect", "\x1b[5 CX", 1, {"X"}},
        {"a parameter byte after an intermediate ends the sequence", "\x1b[ 5CX", 1, {"5CX"}},
        {"a control byte ends the sequence and then acts", "AB\x1b[5\r\nC", 2, {"AB", "C"}},
        {"DEL ends the sequence and is then a character", "\x1b[5\x7fX", 1, {"\x7fX"}},
        {"a byte from 80h up ends the sequence", "\x1b[3\xdbX", 1, {"\xdbX"}},
        {"ESC in a sequence ends it and begins the next", "\x1b[5\x1b[3CX", 1, {blank(3) + "X"}},
        {"a sequence cut off by the end of the data", "AB\x1b[3;", 1, {"AB"}},
        {"a huge value saturates", "\x1b[99999999999999999999CX", 1, {blank(79) + "X"}},
        {"an operating-system command up to BEL", "\x1b]8;;http://x.org/\x07link\x1b]8;;\x07X", 1, {"linkX"}},
        {"an operating-system command up to ESC \\", "\x1b]0;title\x1b\\X", 1, {"X"}},
        {"bytes from 80h in an operating-system command", "\x1b]0;\xc3\xa9t\x07X", 1, {"X"}},
        {"an unterminated command ends at the next sequence", "\x1b]0;title\x1b[5CX", 1, {blank(5) + "X"}},
        {"an unterminated command runs to the end", "AB\x1b]0;title", 1, {"AB"}},
    });
}

TEST(LayoutAnsi, CursorMoves)
{
    // The H parameters count from 1, so this places the cursor at row 5, cell 3; "3A" from there
    // lands on row 2, and the count becomes 3.
    const std::string up_from = "\x1b[6;4H";   // row 5, cell 3
    // "H stops at cell 79" puts X on the last cell and Y wraps to the next row; in the last case
    // both the row and the B count overflow far below the Canvas, so nothing is drawn and the
    // count is 0.
    expect_layouts({
        {"H counts rows and cells from 1", "\x1b[10;5HX", 10, rows_with(9, blank(4) + "X")},
        {"f like H", "\x1b[3;2fX", 3, rows_with(2, blank(1) + "X")},
        {"H without parameters is the top-left", "ab\x1b[HX", 1, {"Xb"}},
        {"H with zeros is the top-left", "ab\x1b[0;0HX", 1, {"Xb"}},
        {"H with ones is the top-left", "ab\x1b[1;1HX", 1, {"Xb"}},
        {"H with an empty row", "\x1b[;5HX", 1, {blank(4) + "X"}},
        {"H stops at cell 79", "\x1b[1;200HXY", 2, {blank(79) + "X", "Y"}},
        {"A moves up and keeps the column", up_from + "\x1b[3AX", 3, rows_with(2, blank(3) + "X")},
        {"A without parameters moves one row", up_from + "\x1b[AX", 5, rows_with(4, blank(3) + "X")},
        {"A with 0 moves one row", up_from + "\x1b[0AX", 5, rows_with(4, blank(3) + "X")},
        {"A stops at row 0", "\x1b[3;4H\x1b[9AX", 1, {blank(3) + "X"}},
        {"B moves down and keeps the column", "ab\x1b[4BX", 5, {"ab", "", "", "", blank(2) + "X"}},
        {"B without parameters moves one row", "ab\x1b[BX", 2, {"ab", blank(2) + "X"}},
        {"B with 0 moves one row", "ab\x1b[0BX", 2, {"ab", blank(2) + "X"}},
        {"C moves right", "\x1b[5CX", 1, {blank(5) + "X"}},
        {"C without parameters moves one cell", "a\x1b[CX", 1, {"a" + blank(1) + "X"}},
        {"C with 0 moves one cell", "a\x1b[0CX", 1, {"a" + blank(1) + "X"}},
        {"C stops at cell 79", "\x1b[90CXY", 2, {blank(79) + "X", "Y"}},
        {"D moves left", "abc\x1b[2DX", 1, {"aXc"}},
        {"D without parameters moves one cell", "abc\x1b[DX", 1, {"abX"}},
        {"D with 0 moves one cell", "abc\x1b[0DX", 1, {"abX"}},
        {"D stops at cell 0", "ab\x1b[9DX", 1, {"Xb"}},
        {"u brings back the row and column of s", "\x1b[4;5H\x1b[s\x1b[10;10H\x1b[uX", 4,
         rows_with(3, blank(4) + "X")},
        {"u before any s is the top-left", "ab\x1b[uX", 1, {"Xb"}},
        {"a sequence after the 80th character acts on the next row", eighty + "\x1b[2CX", 2,
         {eighty, blank(2) + "X"}},
        {"right strips drawn with C after full rows", "\x1b[76Cabcd\x1b[76Cefgh", 2,
         {blank(76) + "abcd", blank(76) + "efgh"}},
        {"an ignored sequence after the 80th character wraps too", eighty + "\x1b[?7hX", 2, {eighty, "X"}},
        {"2J clears the Canvas and homes the cursor", "ABC\r\nDEF\x1b[50HGH\x1b[2JX", 1, {"X"}},
        {"2J, then more art below", "AB\x1b[2J\x1b[3BX", 4, rows_with(3, "X")},
        {"other J and K forms do nothing", "AB\x1b[J\x1b[0J\x1b[1J\x1b[3J\x1b[K\x1b[2KX", 1, {"ABX"}},
        {"rows far down put nothing on the Canvas", "\x1b[99999999999999999999;5HX\x1b[99999BY", 0, {}},
    });
}

TEST(LayoutAnsi, TheBottomOfTheCanvas)
{
    // The last row the Canvas has is canvas_row_limit - 1; what would go
    // below it is dropped, and the count is one past the last row in use.
    std::vector<std::string> last(canvas_row_limit);
    // Canvas_row_limit rows with only the final one holding X, the picture to_last + "X" must
    // give.
    last[canvas_row_limit - 1] = "X";
    std::vector<std::string> near(canvas_row_limit - 9);
    // Ten rows above the bottom: canvas_row_limit - 9 rows, with X at index canvas_row_limit - 10.
    near[canvas_row_limit - 10] = "X";
    const std::string to_last = "\x1b[" + std::to_string(canvas_row_limit - 1) + "B";
    // B counts rows down from row 0, so these moves reach the last row and the row ten above it.
    const std::string to_near = "\x1b[" + std::to_string(canvas_row_limit - 10) + "B";
    // In the third case 50B from the near row goes past the limit, so Y is dropped and the count
    // stays at canvas_row_limit - 9; in the fourth, ZZZ is lost but H and the later move still
    // take effect.
    expect_layouts({
        {"the last row", to_last + "X", canvas_row_limit, last},
        {"a new row past the last is dropped", to_last + "X\r\nY", canvas_row_limit, last},
        {"B past the last row is dropped", to_near + "X\x1b[50BY", canvas_row_limit - 9, near},
        {"rows past the Canvas are dropped, the parse goes on",
         "\x1b[" + std::to_string(canvas_row_limit + 5) + "BZZZ\x1b[H" + to_near + "X",
         canvas_row_limit - 9, near},
    });
    // The cursor is held at the row limit, so moves up from far below land
    // at a row the limit decides.
    load_bytes("\x1b[200000H\x1b[3A");
    layout_ansi();
    // Checks the parser state directly, since the cursor row, not a drawn cell, is what the limit
    // decides here.
    EXPECT_EQ(ansi_state.row, cursor_row_limit - 3);
}

// Each case lays out its sequences and then an X, and checks the attribute byte of the X at row 0,
// cell 0.
struct RenditionCase {
    const char *sequences;   // laid out before an X at row 0, cell 0
    // Low nibble is the foreground, bits 4 to 6 the background, bit 7 blink; "1;5;37;44" gives
    // 0x80 | 0x10 | 0x0F = 0x9F = 159.
    unsigned char attribute;
    // Passed to layout_ansi; with it, bit 7 is a bright background instead of blink, as the 0xF7
    // and 0x47 cases show.
    bool ice_colours;
};

void expect_renditions(const std::vector<RenditionCase> &cases)
{
    for (const RenditionCase &c : cases) {
        // PrintToString escapes the control bytes, so the trace shows which sequences failed.
        SCOPED_TRACE(testing::PrintToString(std::string(c.sequences)) +
                     (c.ice_colours ? " with iCE colours" : ""));
        load_bytes(std::string(c.sequences) + "X");
        layout_ansi(c.ice_colours);
        // The sequences must leave no text of their own, so the X is the only character on row 0.
        EXPECT_EQ(ansi_row(0), "X");
        EXPECT_EQ(attribute_at(0, 0), c.attribute);
    }
}

TEST(LayoutAnsi, GraphicRendition)
{
    // A few traced values: "1;2;3;4;5;31" is 140 = 0x80 | 0x0C, with 2, 3 and 4 having no effect;
    // "7;44" swaps white on blue to give 0x71; a 17th parameter is dropped, so "…;31;32" keeps
    // red; a saturated value after 31 changes nothing.
    expect_renditions({
        {"", 0x07, false},
        {"\x1b[1;5;37;44m", 159, false},
        {"\x1b[31m", 0x04, false},
        {"\x1b[33m", 0x06, false},
        {"\x1b[34m", 0x01, false},
        {"\x1b[41m", 0x47, false},
        {"\x1b[0m\x1b[7m", 0x70, false},
        {"\x1b[1;7m", 0x70, false},
        {"\x1b[7;44m", 0x71, false},
        {"\x1b[5;7m", 0x70, false},
        {"\x1b[91;7m", 0x40, false},
        {"\x1b[31m\x1b[m", 0x07, false},
        {"\x1b[1;34;m", 0x07, false},
        {"\x1b[1;31m\x1b[8m", 0x0C, false},
        {"\x1b[1;31m\x1b[2J", 0x0C, false},
        {"\x1b[1;2;3;4;5;31m", 140, false},
        {"\x1b[31;32;33;34;35;36m", 0x03, false},
        {"\x1b[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;31m", 0x04, false},       // the 16th is kept
        {"\x1b[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;31;32m", 0x04, false},    // the 17th is not
        {"\x1b[31;99999999999999999999m", 0x04, false},
        // Turning things off.
        {"\x1b[1;31;22m", 0x04, false},
        {"\x1b[5;31;25m", 0x04, false},
        {"\x1b[7;31;27m", 0x04, false},
        {"\x1b[31;39m", 0x07, false},
        {"\x1b[44;49m", 0x07, false},
        // 90 to 97: bright foregrounds, apart from bold.
        {"\x1b[90m", 0x08, false},
        {"\x1b[91m", 0x0C, false},
        {"\x1b[92m", 0x0A, false},
        {"\x1b[93m", 0x0E, false},
        {"\x1b[94m", 0x09, false},
        {"\x1b[95m", 0x0D, false},
        {"\x1b[96m", 0x0B, false},
        {"\x1b[97m", 0x0F, false},
        {"\x1b[1;91;22m", 0x0C, false},   // bold off leaves brightness
        {"\x1b[1;91;32m", 0x0A, false},   // 30-37 end brightness, bold stays
        {"\x1b[1;91;39m", 0x0F, false},   // so does 39
        {"\x1b[91;0m", 0x07, false},
        // 38 and 48: numbered colours.
        {"\x1b[38;5;1m", 0x04, false},
        {"\x1b[38;5;9m", 0x0C, false},
        {"\x1b[1;38;5;1m", 0x0C, false},
        {"\x1b[38;5;123m", 0x0B, false},   // (135, 255, 255): light cyan, no blink
        {"\x1b[38;5;16m", 0x00, false},
        {"\x1b[38;5;231m", 0x0F, false},
        {"\x1b[38;5;244m", 0x07, false},   // grey 128: nearer light grey than dark grey
        {"\x1b[38;5;255m", 0x0F, false},   // grey 238, the last colour
        {"\x1b[38;5;256m", 0x07, false},   // one past it: no such colour
        {"\x1b[48;5;256m", 0x07, false},
        {"\x1b[38;5;300m", 0x07, false},
        {"\x1b[38;5m", 0x00, false},       // missing: 0
        {"\x1b[38;5;1;1m", 0x0C, false},   // values after the colour go on
        {"\x1b[48;5;4m", 0x17, false},
        {"\x1b[48;5;12m", 0x17, false},    // a background takes the dark colour
        {"\x1b[48;5;196m", 0x47, false},
        {"\x1b[48;5;231m", 0x77, false},
        {"\x1b[48;5;231m", 0xF7, true},    // iCE colours: bright white
        {"\x1b[5;48;5;196m", 0xC7, false},
        {"\x1b[5;48;5;196m", 0x47, true},  // iCE colours: a dark one clears bit 7
        // 38 and 48: RGB.
        {"\x1b[38;2;255;85;85m", 0x0C, false},
        {"\x1b[38;2;170;85;0m", 0x06, false},
        {"\x1b[34m\x1b[38;2;0;0;85m", 0x00, false},   // a tie of black and blue: black
        {"\x1b[91m\x1b[38;2;0;0;170m", 0x01, false},  // a dark one ends brightness
        {"\x1b[38;2;999;999;999m", 0x0F, false},
        {"\x1b[41;38;2;255m", 0x44, false},            // missing: 0
        {"\x1b[38;2;0;0;0;44m", 0x10, false},
        {"\x1b[48;2;255;255;255m", 0x77, false},
        {"\x1b[48;2;255;255;255m", 0xF7, true},
        {"\x1b[5;48;2;0;0;170m", 0x97, false},
        {"\x1b[5;48;2;0;0;170m", 0x17, true},
        {"\x1b[38;3;31m", 0x07, false},    // another kind ends the rendition
        {"\x1b[31;38;9;1m", 0x04, false},
        {"\x1b[38m", 0x07, false},
        // The 24-bit form of some editors.
        {"\x1b[1;255;255;85t", 0x0E, false},
        {"\x1b[0;0;170;0t", 0x27, false},
        {"\x1b[0;255;255;255t", 0x77, false},
        {"\x1b[0;255;255;255t", 0xF7, true},
        {"\x1b[1;255;255;85;1t", 0x07, false},   // other forms are window commands
        {"\x1b[8;24;80t", 0x07, false},
        {"\x1b[2;255;255;85t", 0x07, false},
    });
}

TEST(LayoutAnsi, EveryFileStartsFromTheSameState)
{
    // A file that leaves blink, reverse and a saved position behind...
    load_bytes("\x1b[5;7m\x1b[12;30H\x1b[s\x1b[");
    // Turns iCE colours on for this file only, leaving an unfinished ESC [ at the end of the data.
    layout_ansi(true);
    // ...has no effect on the next one.
    expect_layout({"fresh state", "\x1b[32m\x1b[uX\x1b[48;5;231m", 1, {"X"}});
    // Green on black with no blink or reverse: 0x02, and the X lands at the top-left because no
    // saved position carried over.
    EXPECT_EQ(attribute_at(0, 0), 0x02);
    // The trailing 231 background sets bits 4 to 6 over green; had the earlier iCE mode carried
    // over, the cases above give 0xF2 instead.
    EXPECT_EQ(ansi_state.rendition.attribute, 0x72);   // no iCE colours unless asked
}

TEST(LayoutAnsi, ColourMapPutsAnsiColoursInAttributeOrder)
{
    // black, red, green, yellow, blue, magenta, cyan, white
    const unsigned char expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(colour_map[i], expected[i]) << "ANSI colour " << i;
        EXPECT_EQ(ansi_colour(colour_map[i]), i) << "the table is its own inverse";
    }
}

}  // namespace
