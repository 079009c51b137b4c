#pragma once
// The panel image and the frame built from it and one page of the catalogue.
#include "screen/screen.h"

constexpr int list_first_row = 6;
constexpr int list_rows = 15;                 // one page of the catalogue
constexpr int list_first_column = 3;
constexpr int list_last_column = 27;
constexpr int name_column = 5;                // 20 cells, to column 24
constexpr int extension_column = 25;          // 3 cells, to column 27
constexpr unsigned char list_attribute = 0x07;
constexpr unsigned char bar_attribute = 0x70; // black on light grey
constexpr int notice_column = 5;              // where a notice's text starts, as the names do

// The panel image, built into the program from browser/panel.bin. Its list
// area is blanked once at start-up; it never changes after that.
extern unsigned char PanelTemplate[frame_bytes];
// The frame render_panel builds and the browser loop puts on the screen.
extern unsigned char PanelFrame[frame_bytes];

// Blanks the list area of the panel image; once, at start-up.
void clear_list_area();
// Builds PanelFrame: the panel image with the catalogue entries top to top + 14
// in the list rows and the bar on entry `selected`. The caller keeps
// 0 <= top <= entry_count, 0 <= selected - top <= 14.
void render_panel(int top, int selected);
// Writes `text` over row `row` (0 to 24) of PanelFrame in the bar's colours,
// across the whole row; for a notice after render_panel.
void draw_notice(int row, const char *text);
// The panel at this page and bar on the screen, with `bottom_line` (null or
// empty for none) over the bottom row the host shows.
void show_panel(int top, int selected, const char *bottom_line);
