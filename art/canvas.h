#pragma once
// The tall page a picture is laid out on, row by row, for the view, playback
// of the whole and the render tool to read. Its rows have a ceiling, for
// which address space is reserved at start; memory follows what is in use,
// since a page costs memory only once written.
#include "art/text_screen.h"

constexpr int canvas_row_limit = 100000;             // rows from here on are dropped
// A picture's width, in cells and in bytes a row; its rows have the row
// layout of a ScreenFrame.
constexpr int canvas_columns = 80;
constexpr int canvas_row_bytes = 2 * canvas_columns;
// Rows every layout sets to its blank cell, however short the picture: the
// view's window of a screen and the row below it.
constexpr int canvas_start_rows = screen_rows + 1;
// Rows whose memory a new picture keeps (640 KiB): enough for most art, and
// all a short picture after a tall one holds on to.
constexpr int canvas_kept_rows = 4096;

// Cells (character, attribute), row-major, canvas_row_capacity rows; written
// only by the layouts, through canvas_start and canvas_reach_row.
extern unsigned char *Canvas;
// Rows Canvas holds: canvas_row_limit, or the old 3,125 when the address
// space is too short to reserve that. All of them may be read.
extern int canvas_row_capacity;
// Height of the picture in Canvas rows, from row 0: 0 to canvas_row_capacity.
extern int canvas_rows;
// Rows from row 0 the current picture has taken, each written or blank:
// canvas_start_rows to canvas_row_capacity. Every row below is all zero.
extern int canvas_dirty_rows;

// Starts a new picture whose unwritten cells are (`character`, `attribute`):
// the first canvas_start_rows rows get that cell, and every row below them
// is zero again, its memory handed back from row canvas_kept_rows on.
void canvas_start(unsigned char character, unsigned char attribute);

// Takes rows up to `row` (0 or more) into the picture, each new one blank.
// False when `row` lies at or past canvas_row_capacity: what would go there
// is dropped.
bool canvas_take_rows_to(int row);
inline bool canvas_reach_row(int row)
{
    return row < canvas_dirty_rows || canvas_take_rows_to(row);
}
