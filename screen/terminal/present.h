#pragma once
// Showing the emulated text screen in the terminal: the rows the row scan
// selects, placed in the middle of a larger terminal or clipped by a smaller
// one, sending only the cells that changed. The screen is 80 by 25, or as
// large as the view made it (set_screen_size).
#include "screen/screen.h"

// The text memory row shown on screen row `row` (0 to 24) with `row_scan`
// scan lines (0 to 15) in effect: a terminal cannot move by scan lines, so it
// shows the rows the shifted picture mostly covers, one further down from a
// shift of 8 on, the last of them the 26th row of text memory.
int source_row(int row, int row_scan);

// Where a screen of `columns` by `rows` lands on a terminal of the given size.
struct Placement {
    int top;       // terminal row of the screen's first shown row, from 0
    int left;      // terminal column of its first shown column, from 0
    int rows;      // screen rows shown, 0 to `rows` (fewer when clipped)
    int columns;   // screen columns shown, 0 to `columns`
};
Placement place_picture(int terminal_rows, int terminal_columns, int columns = screen_columns,
                        int rows = screen_rows);

// The rows the program needs seen (set_rows_needed). A terminal with fewer,
// or with fewer than 80 columns, is shown the size notice instead of the
// picture until it is resized.
void present_set_rows_needed(int rows);
// The size notice for a terminal of `rows` by `columns` when `rows_needed`
// and `columns_needed` are needed, into `out` (zero-terminated, cut to
// `capacity`); its length, 0 when the terminal is large enough and the
// picture is shown.
int size_notice(char *out, int capacity, int rows_needed, int rows, int columns,
                int columns_needed = screen_columns);

#include "art/palette.h"

// Forgets what the terminal shows: the next present draws every cell and
// clears the terminal first (after a resize or when taking over, or when the
// 16 colours change: `palette`, the VGA's or a picture's own).
void present_invalidate(int colour_depth, const Rgb *palette = vga_palette);
// Shows the screen of `columns` by `rows` in text memory (and the row below
// it) with the row scan, the meaning of attribute bit 7 (blink, or bright
// backgrounds) and the cursor state in effect (shown or not, on cell row *
// columns + column); sends nothing when nothing changed. A cursor outside
// the part of the screen that the terminal shows is not shown.
void present_frame(const unsigned char *memory, int row_scan, bool blink_enabled, bool cursor_visible,
                   int cursor_cell = 0, int columns = screen_columns, int rows = screen_rows);
// Shows one line of plain ASCII text alone, centred, on a cleared
// terminal, in place of the screen (a terminal of a size we do not draw on);
// sends nothing when it already shows. The next present_frame after a
// present_invalidate draws the screen again.
void present_notice(const char *text);
// The codes show the characters of this CharacterMap from the next frame on.
void present_set_character_map(int map);
// Whether the last present showed a notice in place of the screen.
bool present_notice_shown();
