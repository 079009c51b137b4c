// The plain-text layout: line breaks, tabs, the wrap at the row end and the
// bottom of the Canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "art/canvas.h"
#include "art/layout_text.h"

namespace {

struct TextCase {
    const char *name;
    std::string bytes;
    int rows;                        // canvas_rows expected
    std::vector<std::string> text;   // rows from 0; every later row must be blank
};

std::string text_row(int row) { return row_text(row, ' ', 0x07); }

void expect_layout(const TextCase &c)
{
    SCOPED_TRACE(c.name);
    load_bytes(c.bytes);
    layout_text();
    EXPECT_EQ(canvas_rows, c.rows);
    // Every row the view may show is blank past the text: the picture's rows,
    // a screen below a short one and the row below a tall one.
    int shown = c.rows + 1 > canvas_start_rows ? c.rows + 1 : canvas_start_rows;
    ASSERT_GE(canvas_dirty_rows, shown < canvas_row_capacity ? shown : canvas_row_capacity);
    for (int row = 0; row < canvas_dirty_rows; row++) {
        std::string expected = row < static_cast<int>(c.text.size()) ? c.text[row] : "";
        ASSERT_EQ(text_row(row), expected) << "row " << row;
    }
    for (int offset = 1; offset < canvas_dirty_rows * canvas_row_bytes; offset += 2)
        ASSERT_EQ(Canvas[offset], 0x07) << "attribute at byte " << offset;
}

const std::string eighty = letters(80);

TEST(LayoutText, LineBreaksWrapsAndControlBytes)
{
    const TextCase cases[] = {
        {"empty file", "", 1, {}},
        {"CR LF pair", "XY\r\nZ", 2, {"XY", "Z"}},
        {"final CR LF counts the row after it", "X\r\n", 2, {"X"}},
        {"LF alone, twice", "X\n\nY", 3, {"X", "", "Y"}},
        {"CR alone ends the line", "X\rY", 2, {"X", "Y"}},
        {"CR as the last byte ends the line", "X\r", 2, {"X"}},
        {"CR then CR LF: two line ends", "X\r\r\nY", 3, {"X", "", "Y"}},
        {"LF then CR: two line ends", "X\n\rY", 3, {"X", "", "Y"}},
        {"full row then CR LF leaves an empty row", eighty + "\r\nY", 3, {eighty, "", "Y"}},
        {"full row then LF leaves an empty row", eighty + "\nY", 3, {eighty, "", "Y"}},
        {"CR at the row end is taken by the wrap", eighty + "\rY", 2, {eighty, "Y"}},
        {"CR at the row end as the last byte", eighty + "\r", 2, {eighty}},
        {"CR at the row end, then CR alone", eighty + "\r\rY", 3, {eighty, "", "Y"}},
        {"long line wraps", letters(100), 2, {eighty, letters(100).substr(80)}},
        {"ESC and its sequence are characters", "\x1b[31mX", 1, {"\x1b[31mX"}},
        {"NUL and 1Ah are characters", std::string("A\0B\x1a", 4), 1,
         {std::string("A\0B\x1a", 4)}},
    };
    for (const TextCase &c : cases)
        expect_layout(c);
}

TEST(LayoutText, TabStopsEveryFourCells)
{
    const TextCase cases[] = {
        {"tab at cell 0", "\tX", 1, {"    X"}},
        {"tab at cell 1", "a\tX", 1, {"a   X"}},
        {"tab from a stop moves four cells", "abcd\tX", 1, {"abcd    X"}},
        {"tab at cell 76 ends the row", letters(76) + "\tX", 2, {letters(76), "X"}},
        {"tab at cell 79 ends the row", letters(79) + "\tX", 2, {letters(79), "X"}},
        {"tab at the row end then CR LF", letters(77) + "\t\r\nX", 3, {letters(77), "", "X"}},
    };
    for (const TextCase &c : cases)
        expect_layout(c);
}

TEST(LayoutText, StopsAtTheLastCanvasRow)
{
    // Y on row 0, Z on the last row; W would need the row past it.
    std::string bytes = "Y" + std::string(canvas_row_limit - 1, '\n') + "Z\nW";
    std::vector<std::string> text(canvas_row_limit);
    text.front().push_back('Y');
    text.back().push_back('Z');
    expect_layout({"more lines than rows", bytes, canvas_row_limit, text});
}

TEST(LayoutText, ShorterFileShowsNothingOfTheLongerOne)
{
    load_bytes(letters(300) + std::string(5000, '\n'));
    layout_text();
    expect_layout({"short file after a long one", "Q", 1, {"Q"}});
    // Only the rows a screen needs are kept.
    EXPECT_EQ(canvas_dirty_rows, canvas_start_rows);
}

}  // namespace
