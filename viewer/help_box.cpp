// The box is sized from the table, so a new key line needs no change here.
#include "viewer/help_box.h"

#include <cstring>

#include "screen/screen.h"
#include "viewer/key_help.h"

namespace {

// The panel's colours: dark grey frame, light green headings, white keys.
constexpr unsigned char border_attribute = 0x08;
constexpr unsigned char heading_attribute = 0x0A;
constexpr unsigned char keys_attribute = 0x0F;
constexpr unsigned char action_attribute = 0x07;
constexpr int box_columns = 2;
constexpr int gap = 2;   // cells between a line's keys and action, and between the columns

// Single-line box drawing characters of code page 437.
constexpr unsigned char top_left = 0xDA, top_right = 0xBF, bottom_left = 0xC0,
                        bottom_right = 0xD9, horizontal = 0xC4, vertical = 0xB3;

const char box_title[] = " quince keys ";
const char box_footer[] = " any key closes this box ";

struct BoxShape {
    int keys_width;            // cells of the longest key names
    int column_width;          // cells of one column of lines
    int width;                 // cells of the box, frame included, at most 80
    int height;                // rows of the box, frame included
    int rows[box_columns];     // text rows each column fills
};

int length_of(const char *text)
{
    return static_cast<int>(std::strlen(text));
}

int larger(int a, int b) { return a > b ? a : b; }

BoxShape measure()
{
    BoxShape shape = {};
    int action_width = 0;
    for (int i = 0; i < help_line_count; i++) {
        shape.keys_width = larger(shape.keys_width, length_of(help_lines[i].keys));
        action_width = larger(action_width, length_of(help_lines[i].action));
    }
    shape.column_width = shape.keys_width + gap + action_width;
    for (int section = 0; section < help_section_count; section++) {
        const HelpSectionText &text = help_sections[section];
        shape.column_width = larger(shape.column_width, length_of(text.heading));
        int lines = 0;
        for (int i = 0; i < help_line_count; i++)
            lines += help_lines[i].section == section;
        // A blank row between sections that share a column.
        int &rows = shape.rows[text.column];
        rows += (rows > 0 ? 1 : 0) + 1 + lines;
    }
    // Frame and a blank cell inside it on either side.
    shape.width = 2 + 2 + box_columns * shape.column_width + (box_columns - 1) * gap;
    if (shape.width > screen_columns)
        shape.width = screen_columns;
    shape.height = 2 + 2 + larger(shape.rows[0], shape.rows[1]);
    return shape;
}

struct Box {
    int top;
    int left;
    int width;
};

// Every cell goes through here: nothing is written outside the box or the screen.
void put(const Box &box, int row, int column, unsigned char character, unsigned char attribute)
{
    if (column < 0 || column >= box.width || box.top + row >= screen_rows)
        return;
    unsigned char *cell = video_memory + (box.top + row) * row_bytes + (box.left + column) * 2;
    cell[0] = character;
    cell[1] = attribute;
}

void put_text(const Box &box, int row, int column, const char *text, unsigned char attribute)
{
    for (int i = 0; text[i] != 0; i++)
        put(box, row, column + i, static_cast<unsigned char>(text[i]), attribute);
}

void draw_frame(const Box &box, int height)
{
    for (int row = 0; row < height; row++) {
        bool top = row == 0;
        bool bottom = row == height - 1;
        for (int column = 0; column < box.width; column++) {
            unsigned char character = ' ';
            if (top || bottom)
                character = horizontal;
            if (column == 0)
                character = top ? top_left : bottom ? bottom_left : vertical;
            if (column == box.width - 1)
                character = top ? top_right : bottom ? bottom_right : vertical;
            bool edge = top || bottom || column == 0 || column == box.width - 1;
            put(box, row, column, character, edge ? border_attribute : action_attribute);
        }
    }
    put_text(box, 0, (box.width - length_of(box_title)) / 2, box_title, heading_attribute);
    put_text(box, height - 1, (box.width - length_of(box_footer)) / 2, box_footer, border_attribute);
}

}  // namespace

void draw_help_box()
{
    BoxShape shape = measure();
    int shown = shown_rows();
    Box box = {shape.height < shown ? (shown - shape.height) / 2 : 0,
               (screen_columns - shape.width) / 2, shape.width};
    draw_frame(box, shape.height);
    int next_row[box_columns] = {2, 2};   // below the frame and a blank row
    for (int section = 0; section < help_section_count; section++) {
        int column = help_sections[section].column;
        int left = 2 + column * (shape.column_width + gap);
        int &row = next_row[column];
        if (row > 2)
            row++;
        put_text(box, row++, left, help_sections[section].heading, heading_attribute);
        for (int i = 0; i < help_line_count; i++) {
            if (help_lines[i].section != section)
                continue;
            put_text(box, row, left, help_lines[i].keys, keys_attribute);
            put_text(box, row, left + shape.keys_width + gap, help_lines[i].action, action_attribute);
            row++;
        }
    }
}

void show_help()
{
    draw_help_box();
    read_key();
}
