#pragma once
// The colour text screen's geometry: 80 by 25 Cells of two bytes (the
// character in code page 437, then its attribute), row-major. The screen, the
// rasteriser, playback and the hosts all measure by it; a picture's own width
// is the Canvas's business, not the screen's.

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;
constexpr int row_bytes = 2 * screen_columns;          // 160: one row of Cells
constexpr int frame_bytes = screen_rows * row_bytes;   // 4,000: a ScreenFrame
constexpr int window_bytes = frame_bytes + row_bytes;  // 4,160: a ScreenFrame and the row below it
constexpr unsigned char blank_character = ' ';
constexpr unsigned char blank_attribute = 0x07;        // light grey on black
