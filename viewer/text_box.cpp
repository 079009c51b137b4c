/*
 * Draws framed boxes into the text memory: centred_box places a box, draw_box_frame fills its
 * frame, blank inside, title and footer, and put_box_text writes rows of text in it. Every cell
 * goes through put, which drops any cell outside the box, so callers may pass text too long or
 * positions off the box.
 */
#include "viewer/text_box.h"

#include <cstring>

#include "screen/screen.h"

namespace {

// Single-line box drawing characters of code page 437.
constexpr unsigned char top_left = 0xDA, top_right = 0xBF, bottom_left = 0xC0,
                        bottom_right = 0xD9, horizontal = 0xC4, vertical = 0xB3;

const char box_footer[] = " any key closes this box ";

int length_of(const char *text)
{
    return static_cast<int>(std::strlen(text));
}

// Every cell goes through here.
void put(const TextBox &box, int row, int column, unsigned char character, unsigned char attribute)
{
    // Cells outside the box are dropped silently rather than written over the picture.
    if (row < 0 || row >= box.height || column < 0 || column >= box.width)
        return;
    // The row stride is two bytes a cell times the current screen width, which may be wider than
    // 80.
    unsigned char *cell = video_memory + (box.top + row) * 2 * screen_size_columns() + (box.left + column) * 2;
    cell[0] = character;
    cell[1] = attribute;
}

}  // namespace

int box_width_for(int content)
{
    int footer = length_of(box_footer);
    // Four is the two frame cells plus a blank inside each side; content 30 against the
    // 25-character footer gives 34.
    return (content > footer ? content : footer) + 4;
}

TextBox centred_box(int width, int height)
{
    int columns = screen_size_columns();
    if (width > screen_columns)
        width = screen_columns;
    if (width > columns)
        width = columns;
    if (height > screen_rows)
        height = screen_rows;
    int shown = shown_rows();
    // With 25 rows shown, a box 10 high gets top row 7; a box taller than the shown rows starts at
    // row 0.
    return {height < shown ? (shown - height) / 2 : 0, (columns - width) / 2, width, height};
}

void draw_box_frame(const TextBox &box, const char *title)
{
    for (int row = 0; row < box.height; row++) {
        bool top = row == 0;
        bool bottom = row == box.height - 1;
        for (int column = 0; column < box.width; column++) {
            unsigned char character = top || bottom ? horizontal : ' ';
            if (column == 0)
                character = top ? top_left : bottom ? bottom_left : vertical;
            if (column == box.width - 1)
                character = top ? top_right : bottom ? bottom_right : vertical;
            bool edge = top || bottom || column == 0 || column == box.width - 1;
            put(box, row, column, character, edge ? box_border_attribute : box_text_attribute);
        }
    }
    // A width of 34 and the 7-character title " SAUCE " give column 13.
    put_box_text(box, 0, (box.width - length_of(title)) / 2, title, box_heading_attribute);
    put_box_text(box, box.height - 1, (box.width - length_of(box_footer)) / 2, box_footer,
                 box_border_attribute);
}

void put_box_text(const TextBox &box, int row, int column, const char *text, unsigned char attribute)
{
    // Text stops one short of the width, so the right edge of the frame stays whole.
    for (int i = 0; text[i] != 0 && column + i < box.width - 1; i++)
        put(box, row, column + i, static_cast<unsigned char>(text[i]), attribute);
}

