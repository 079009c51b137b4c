#pragma once
// What the rasteriser's 16 colours and 256 glyphs leave out, drawn over its
// cells: colours of the picture's own beyond the 16 (cell_colours.h), whose
// pixels are entries of the picture's colour table, and the second half of
// a 512-character font for bright foregrounds (drawn in their dark colour,
// as the VGA showed them with plane 3 taken by the font). A picture with
// neither costs a test a row.
#include "pixels/vga_render.h"

// Rows of cells as render_rows draws them; rows of the Canvas with the
// picture's colours, and for the picture's own font its second half.
void render_picture_rows(const unsigned char *cells, int columns, int row_count, const Font &font,
                         bool blink_enabled, unsigned char *pixels);

// One scan line as render_scan_line draws it, then the cells whose colours
// (two bytes a cell at `row_colours`, null when none) or glyphs are the
// picture's own drawn again. `high_half`: a 512-character font's second half, or null.
void render_picture_scan_line(const unsigned char *row_cells, const unsigned char *row_colours, int columns,
                              const Font &font, const Font *high_half, int glyph_line, BitSeven bit_seven,
                              unsigned char *pixels);

// The text memory as render_screen_in_font draws it, with the cells' own
// colours (`colour_memory`, laid out as the text memory, or null) and a
// 512-character font's second half (or null).
void render_picture_screen(const unsigned char *text_memory, const unsigned char *colour_memory, int row_scan,
                           BitSeven bit_seven, const Font &font, const Font *high_half, unsigned char *pixels);

// Whether the picture laid out last draws anything beyond the rasteriser's
// 16 colours: its PNG needs 8 bits a pixel.
bool picture_has_more_colours();
