#pragma once
// The Canvas as the image formats fill it: cells given one by one at a
// width the file states, row after row, the rest of the page blank.
#include "art/canvas.h"

// Starts a picture `columns` wide (1 or more) on a blank Canvas of that
// width, up to picture_column_limit (character 0, attribute 0, as ANSI art
// starts), with no look of its own. Returns the columns the Canvas holds of
// it: cells right of them are dropped.
int begin_cell_picture(int columns);

// Stores a cell; false when `row` lies past the Canvas, which then drops
// it. `column` must lie below what begin_cell_picture returned.
inline bool put_picture_cell(int row, int column, unsigned char character, unsigned char attribute)
{
    if (!canvas_reach_row(row))
        return false;
    unsigned char *cell = Canvas + static_cast<long long>(row) * canvas_row_bytes + column * 2;
    cell[0] = character;
    cell[1] = attribute;
    return true;
}

// The picture is `rows` rows tall (0 or more; held to the Canvas).
void end_cell_picture(int rows);

// A little-endian 16-bit number, as the DOS formats store them.
inline int little_endian_16(const unsigned char *at)
{
    return at[0] | at[1] << 8;
}
