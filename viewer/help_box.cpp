// The box is sized from the table, so a new key line needs no change here.
#include "viewer/help_box.h"

#include <cstring>

#include "screen/screen.h"
#include "viewer/key_help.h"
#include "viewer/text_box.h"

namespace {

constexpr int box_columns = 2;
constexpr int gap = 2;   // cells between a line's keys and action, and between the columns

const char box_title[] = " quince keys ";

struct BoxShape {
    int keys_width[box_columns];     // cells of the longest key names in each column
    int column_width[box_columns];   // cells of each column of lines
    int width;                       // cells of the box, frame included
    int height;                      // rows of the box, frame included
    int rows[box_columns];           // text rows each column fills
};

int length_of(const char *text)
{
    return static_cast<int>(std::strlen(text));
}

int larger(int a, int b) { return a > b ? a : b; }

// Each column as wide as its own lines, so that one long line does not
// widen both.
BoxShape measure()
{
    BoxShape shape = {};
    int action_width[box_columns] = {};
    for (int i = 0; i < help_line_count; i++) {
        int column = help_sections[help_lines[i].section].column;
        shape.keys_width[column] = larger(shape.keys_width[column], length_of(help_lines[i].keys));
        action_width[column] = larger(action_width[column], length_of(help_lines[i].action));
    }
    for (int column = 0; column < box_columns; column++)
        shape.column_width[column] = shape.keys_width[column] + gap + action_width[column];
    for (int section = 0; section < help_section_count; section++) {
        const HelpSectionText &text = help_sections[section];
        int &width = shape.column_width[text.column];
        width = larger(width, length_of(text.heading));
        int lines = 0;
        for (int i = 0; i < help_line_count; i++)
            lines += help_lines[i].section == section;
        // A blank row between sections that share a column.
        int &rows = shape.rows[text.column];
        rows += (rows > 0 ? 1 : 0) + 1 + lines;
    }
    shape.width = box_width_for(shape.column_width[0] + gap + shape.column_width[1]);
    shape.height = 2 + 2 + larger(shape.rows[0], shape.rows[1]);
    return shape;
}

}  // namespace

void draw_help_box()
{
    BoxShape shape = measure();
    TextBox box = centred_box(shape.width, shape.height);
    draw_box_frame(box, box_title);
    int next_row[box_columns] = {2, 2};   // below the frame and a blank row
    for (int section = 0; section < help_section_count; section++) {
        int column = help_sections[section].column;
        int left = 2 + column * (shape.column_width[0] + gap);
        int &row = next_row[column];
        if (row > 2)
            row++;
        put_box_text(box, row++, left, help_sections[section].heading, box_heading_attribute);
        for (int i = 0; i < help_line_count; i++) {
            if (help_lines[i].section != section)
                continue;
            put_box_text(box, row, left, help_lines[i].keys, box_label_attribute);
            put_box_text(box, row, left + shape.keys_width[column] + gap, help_lines[i].action,
                         box_text_attribute);
            row++;
        }
    }
}

void show_help()
{
    draw_help_box();
    read_key();
}
