#pragma once
// The ANSI layout in its straightforward form: every byte through the
// interpreter one at a time, a clear of every row it wrote at the start and on
// ESC[2J, and a row count over every row it wrote. Kept to check the layout's
// fast paths against (the runs of plain characters, whole sequences read at
// once, the clear of only the rows visited, the count from the highest row
// reached): both read the same LoadBuffer, and this one writes only its own
// copies below.
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/load_buffer.h"

extern unsigned char reference_canvas[2 * canvas_cell_limit];   // rows of canvas_row_bytes
extern int reference_canvas_rows;    // 0 to canvas_row_capacity
extern int reference_rows_written;   // rows from 0 that may hold a non-zero byte
extern AnsiState reference_state;

// Lays out the load_length bytes of LoadBuffer on reference_canvas, at the
// width of the Canvas's last layout.
void reference_layout_ansi(bool ice_colours = false);

// True when Canvas, canvas_rows and ansi_state equal the reference's.
bool matches_reference();
