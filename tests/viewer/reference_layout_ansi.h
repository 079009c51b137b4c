#pragma once
// The ANSI layout in its straightforward form, byte by byte, with a full clear
// and a full row count every time. Kept to check the fast layout against: both
// read the same LoadBuffer, and this one writes only its own copies below.
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"

extern unsigned char reference_canvas[canvas_row_limit * canvas_row_bytes];
extern int reference_canvas_rows;    // 0 to canvas_row_capacity
extern int reference_rows_written;   // rows from 0 that may hold a non-zero byte
extern AnsiState reference_state;

// Lays out the load_length bytes of LoadBuffer on reference_canvas.
void reference_layout_ansi();

// True when Canvas, canvas_rows and ansi_state equal the reference's.
bool matches_reference();
