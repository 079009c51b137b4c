#pragma once
// Showing the emulated text screen in the terminal: the 25 rows the row scan
// selects, placed in the middle of a larger terminal or clipped by a smaller
// one, sending only the cells that changed.

// The text memory row shown on screen row `row` (0 to 24) with `row_scan`
// scan lines (0 to 15) in effect: a terminal cannot move by scan lines, so it
// shows the rows the shifted picture mostly covers, one further down from a
// shift of 8 on, the last of them the 26th row of text memory.
int source_row(int row, int row_scan);

// Where the 80 by 25 picture lands on a terminal of the given size.
struct Placement {
    int top;       // terminal row of the picture's first shown row, from 0
    int left;      // terminal column of its first shown column, from 0
    int rows;      // picture rows shown, 0 to 25 (fewer when clipped)
    int columns;   // picture columns shown, 0 to 80
};
Placement place_picture(int terminal_rows, int terminal_columns);

// The rows the program needs seen (set_rows_needed). A terminal with fewer,
// or with fewer than 80 columns, is shown the size notice instead of the
// picture until it is resized.
void present_set_rows_needed(int rows);
// The size notice for a terminal of `rows` by `columns` when `rows_needed`
// are needed, into `out` (zero-terminated, cut to `capacity`); its length, 0
// when the terminal is large enough and the picture is shown.
int size_notice(char *out, int capacity, int rows_needed, int rows, int columns);

#include "art/palette.h"

// Forgets what the terminal shows: the next present draws every cell and
// clears the terminal first (after a resize or when taking over, or when the
// 16 colours change: `palette`, the VGA's or a picture's own).
void present_invalidate(int colour_depth, const Rgb *palette = vga_palette);
// Shows the window of text memory (window_bytes: 26 rows) with the row scan,
// the meaning of attribute bit 7 (blink, or bright backgrounds) and the
// cursor state in effect (shown or not, on cell row * 80 + column); sends
// nothing when nothing changed. A cursor outside the part of the screen that
// the terminal shows is not shown.
void present_frame(const unsigned char *memory, int row_scan, bool blink_enabled, bool cursor_visible,
                   int cursor_cell = 0);
// Shows one line of plain ASCII text alone, centred, on a cleared
// terminal, in place of the screen (a terminal of a size we do not draw on);
// sends nothing when it already shows. The next present_frame after a
// present_invalidate draws the screen again.
void present_notice(const char *text);
// The codes show the characters of this CharacterMap from the next frame on.
void present_set_character_map(int map);
// Whether the last present showed a notice in place of the screen.
bool present_notice_shown();
