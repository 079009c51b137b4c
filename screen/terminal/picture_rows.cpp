/*
 * Renders one scan line of the text rows into colour numbers through the VGA font. When that line
 * lies within the cursor's scan lines on its row, it paints the cursor cell's full width in that
 * cell's foreground colour (low four attribute bits).
 */
#include "screen/terminal/picture_rows.h"

#include "pixels/font.h"

void picture_line(const PictureRows &rows, int line, unsigned char *colours)
{
    int row = line / cell_height;
    int glyph_line = line % cell_height;
    const unsigned char *cells = rows.cells + row * row_bytes;
    render_scan_line(cells, screen_columns, vga_font, glyph_line, rows.bit_seven, colours);
    if (row != rows.cursor_row || glyph_line < rows.cursor_start || glyph_line > rows.cursor_end)
        return;
    unsigned char foreground = cells[rows.cursor_column * 2 + 1] & 0x0F;
    for (int x = 0; x < cell_width; x++)
        colours[rows.cursor_column * cell_width + x] = foreground;
}
