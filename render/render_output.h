#pragma once
// Ways the render tool writes a laid-out Canvas. Each takes the Canvas cells,
// the picture's width in cells (1 to picture_column_limit) and its height in
// rows, and returns 0, or -1 when writing failed.
#include <cstdio>

// UTF-8 glyphs in 24-bit colour, one line per row, colours reset at each line
// end; attribute bit 7 as blink, or with `blink_enabled` false as a bright
// background.
int write_colour_text(const unsigned char *canvas, int columns, int rows, bool blink_enabled, std::FILE *out);
// The raw rows, 2 x columns bytes each (character, attribute), nothing else.
int write_canvas_dump(const unsigned char *canvas, int columns, int rows, std::FILE *out);
