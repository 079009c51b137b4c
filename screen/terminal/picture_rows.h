#pragma once
// Rows of text cells as the VGA draws them, one scan line at a time, for the
// image encoders: the window's rasteriser with the VGA font, and the cursor
// drawn over its cell as the window draws it in its shown phase.
#include "pixels/vga_render.h"

struct PictureRows {
    const unsigned char *cells;   // `rows` rows of screen_columns cells, 2 bytes each
    int rows;
    BitSeven bit_seven;           // how attribute bit 7 is drawn
    int cursor_row;               // row of `cells` the cursor stands on; -1 for none
    int cursor_column;
    int cursor_start;             // its first and last scan line in the cell
    int cursor_end;
};

// Scan line `line` (0 to rows * cell_height - 1) as screen_width colour numbers.
void picture_line(const PictureRows &rows, int line, unsigned char *colours);
