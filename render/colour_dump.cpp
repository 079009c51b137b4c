/*
 * Works out, for each laid-out Canvas cell, the RGB colours it is drawn in, and writes them beside
 * the cell's character and attribute bytes. cell_rgb splits the attribute into two palette indexes
 * and lets the picture's per-cell colours in CellColours, kept at the same byte offsets as the
 * Canvas, replace either one. write_colour_dump calls it for every cell, row by row.
 */
#include "render/colour_dump.h"

#include "art/canvas.h"
#include "art/cell_colours.h"
#include "art/picture_width.h"

void cell_rgb(long long offset, bool blink_enabled, Rgb &foreground, Rgb &background)
{
    // Each cell takes two bytes: the character at the offset, then its attribute.
    unsigned char attribute = Canvas[offset + 1];
    int foreground_index = attribute & 0x0F;
    // With blink on, bit 7 is dropped from the background: attribute 0x9E gives foreground 14 and
    // background 1, or background 9 with blink off.
    int background_index = (attribute >> 4) & (blink_enabled ? 0x07 : 0x0F);
    // Only rows the picture has written colours for are looked up; a zero there keeps the
    // attribute's index.
    if (picture_colours.in_use && offset < static_cast<long long>(picture_colours.rows_written) * canvas_row_bytes) {
        if (CellColours[offset] != 0)
            foreground_index = CellColours[offset];
        if (CellColours[offset + 1] != 0)
            background_index = CellColours[offset + 1];
    }
    foreground = picture_table_colour(foreground_index);
    background = picture_table_colour(background_index);
}

int write_colour_dump(int rows, bool blink_enabled, std::FILE *out)
{
    for (int row = 0; row < rows; row++) {
        // Holds one row at 8 bytes a cell, for up to picture_column_limit columns.
        static unsigned char line[picture_column_limit * 8];
        int length = 0;
        for (int column = 0; column < canvas_columns; column++) {
            // The row is widened to long long before multiplying, so large row counts do not
            // overflow int; row 3, column 5 is 3 × canvas_row_bytes + 10.
            long long offset = static_cast<long long>(row) * canvas_row_bytes + column * 2;
            Rgb foreground, background;
            cell_rgb(offset, blink_enabled, foreground, background);
            const unsigned char cell[8] = {Canvas[offset], Canvas[offset + 1], foreground.red, foreground.green,
                                           foreground.blue, background.red, background.green, background.blue};
            for (unsigned char byte : cell)
                line[length++] = byte;
        }
        // A short write stops at once, leaving the rows before it written.
        if (std::fwrite(line, 1, static_cast<size_t>(length), out) != static_cast<size_t>(length))
            return -1;
    }
    return std::fflush(out) == 0 ? 0 : -1;
}
