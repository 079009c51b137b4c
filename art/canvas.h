#pragma once
// The tall page a picture is laid out on, row by row, for the view, playback
// of the whole and the render tool to read. Its rows are as wide as the
// picture; its cells have a ceiling, for which address space is reserved at
// start; memory follows what is in use, since a page costs memory only once
// written.
#include "art/picture_width.h"
#include "art/text_screen.h"

constexpr int canvas_row_limit = 100000;             // rows from here on are dropped
// Cells the page holds: 100,000 rows of up to 256 columns; a wider picture
// has as many rows as fit (25,000 at the widest), so that a tall wide file
// cannot take more than 50 MiB.
constexpr long long canvas_cell_limit = 100000LL * 256;
// Rows every layout sets to its blank cell, however short the picture: the
// view's window of a screen and the row below it.
constexpr int canvas_start_rows = screen_rows + 1;
// Bytes a new picture keeps (the 4,096 rows of 80 columns of 640 KiB): enough
// for most art, and all a short picture after a tall one holds on to.
constexpr long long canvas_kept_bytes = 4096LL * 160;

// Cells (character, attribute), row-major, canvas_row_bytes a row,
// canvas_row_capacity rows; written only by the layouts, through
// canvas_start and canvas_reach_row.
extern unsigned char *Canvas;
// The picture's width in cells (1 to picture_column_limit) and in bytes a
// row: set by canvas_start, default_picture_columns before the first.
extern int canvas_columns;
extern int canvas_row_bytes;
// Rows Canvas holds at this width: up to canvas_row_limit, fewer where the
// cells or the address space (a fallback of 500,000 bytes) run out; at
// least canvas_start_rows. All of them may be read.
extern int canvas_row_capacity;
// Height of the picture in Canvas rows, from row 0: 0 to canvas_row_capacity.
extern int canvas_rows;
// Rows from row 0 the current picture has taken, each written or blank:
// canvas_start_rows to canvas_row_capacity. Every row below is all zero.
extern int canvas_dirty_rows;

// Starts a new picture `columns` wide (1 to picture_column_limit) whose
// unwritten cells are (`character`, `attribute`): the first
// canvas_start_rows rows get that cell, and every byte below them is zero
// again, its memory handed back past canvas_kept_bytes.
void canvas_start(unsigned char character, unsigned char attribute, int columns);

// Takes rows up to `row` (0 or more) into the picture, each new one blank.
// False when `row` lies at or past canvas_row_capacity: what would go there
// is dropped.
bool canvas_take_rows_to(int row);
inline bool canvas_reach_row(int row)
{
    return row < canvas_dirty_rows || canvas_take_rows_to(row);
}
