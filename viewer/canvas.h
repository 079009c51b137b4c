#pragma once
// The storage the viewer's parts share: the raw bytes of the file being viewed
// and the tall page they are laid out on.

constexpr int load_buffer_bytes = 50016;
constexpr int canvas_row_count = 3125;                  // rows of 80 Cells
constexpr int canvas_row_bytes = 160;                   // the row layout of a ScreenFrame
constexpr int canvas_bytes = canvas_row_count * canvas_row_bytes;   // 500,000

// The file's bytes exactly as stored; only the first load_length count.
extern unsigned char LoadBuffer[load_buffer_bytes];
// Bytes of LoadBuffer that belong to the file: 0 to load_buffer_bytes.
extern int load_length;

// Cells (character, attribute), row-major; written only by the layouts.
extern unsigned char Canvas[canvas_bytes];
// Height of the picture in Canvas rows, from row 0: 0 to canvas_row_count.
extern int canvas_rows;
// Rows from row 0 that may hold a non-zero byte: 0 to canvas_row_count; the
// rows below are all zero. Whoever writes the Canvas raises it, so that the
// ANSI layout clears only these.
extern int canvas_dirty_rows;
