#pragma once
// The ANSI layout in its straightforward form: every byte through the
// interpreter one at a time, a full clear of its own page at the start and on
// ESC[2J, and a full row count. Kept to check the layout's fast paths against
// (the runs of plain characters, the clear of only the rows in use, the count
// from the highest row reached): both read the same LoadBuffer, and this one
// writes only its own copies below.
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"

extern unsigned char reference_canvas[canvas_bytes];
extern int reference_canvas_rows;   // 0 to canvas_row_count
extern AnsiState reference_state;
// Rows from row 0 that the reference can have written: 0 to canvas_row_count.
extern int reference_rows_touched;

// Lays out the load_length bytes of LoadBuffer on reference_canvas.
void reference_layout_ansi(bool ice_colours = false);

// True when the first `rows` rows of Canvas, canvas_rows and ansi_state equal
// the reference's.
bool matches_reference(int rows = canvas_row_count);
