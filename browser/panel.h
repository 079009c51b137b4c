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
// Rows below the list: the frame's last four.
constexpr int rows_below_list = screen_rows - list_first_row - list_rows;
// The tallest panel: a terminal's height, up to the largest screen.
constexpr int tallest_panel_rows = largest_screen_rows;

// The panel image, built into the program from browser/panel.bin. Its list
// area is blanked once at start-up; it never changes after that.
extern unsigned char PanelTemplate[frame_bytes];
// The frame render_panel builds and the browser loop puts on the screen:
// panel_rows(...) rows of 80 columns.
extern unsigned char PanelFrame[tallest_panel_rows * row_bytes];

// The panel's rows on a screen with room for `room_rows`: 25, or more in a
// taller terminal, up to tallest_panel_rows.
int panel_rows(int room_rows);
// The panel's rows on this screen now: its height in a taller terminal.
int panel_rows_now();
// The list's rows on a panel of `rows` rows: 15 at 25, one more for each row
// more.
int listed_rows(int rows);

// Blanks the list area of the panel image; once, at start-up.
void clear_list_area();
// Builds PanelFrame, `rows` rows (panel_rows) of the panel image: its top
// rows, its list rows repeated in turn for as many as the list has, its
// bottom rows; the catalogue entries top to top + listed - 1 in the list
// rows and the bar on entry `selected`. The caller keeps 0 <= top <=
// entry_count, 0 <= selected - top < listed_rows(rows).
void render_panel(int top, int selected, int rows = screen_rows);
// Writes `text` over row `row` (0 to the last rendered) of PanelFrame in the bar's colours,
// across the whole row; for a notice after render_panel.
void draw_notice(int row, const char *text);
// The panel at this page and bar on the screen, as tall as panel_rows_now,
// with `bottom_line` (null or empty for none) over the bottom row the host
// shows.
void show_panel(int top, int selected, const char *bottom_line);
