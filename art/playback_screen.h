#pragma once
// The screen that playback draws on, as ANSI.SYS kept it, 25 rows as wide
// as the picture: a cursor that stops at the edges, a page that scrolls up
// when text runs past the bottom row, and erasing with the current
// background. Cells have the Canvas row layout (character, attribute).

#include "art/picture_width.h"
#include "art/text_screen.h"

constexpr int playback_cell_bytes = screen_rows * 2 * picture_column_limit;

struct PlaybackScreen {
    unsigned char cells[playback_cell_bytes];   // rows of row_bytes, row-major
    int columns;        // the width in cells, 1 to picture_column_limit
    int row_bytes;      // 2 * columns
    int frame_bytes;    // screen_rows * row_bytes: the cells in use
    int row;            // cursor row, 0 to 24
    int column;         // cursor byte offset in the row, even, 0 to row_bytes; at
                        // row_bytes the row is full and the next byte starts a new row first
    int saved_row;      // stored by 's', 0 to 24
    int saved_column;   // stored by 's', 0 to row_bytes - 2
    int scrolled_rows;  // rows scrolled off the top since the last reset
};

extern PlaybackScreen playback_screen;

// A screen `columns` cells wide (1 to picture_column_limit): every cell
// character 0 and attribute 0 (black, as the Canvas starts), the cursor and
// the saved position at the top-left cell.
void screen_reset(int columns = default_picture_columns);
// Stores a character at the cursor and moves on a cell; a full row first
// starts a new one.
void screen_put(unsigned char character, unsigned char attribute);
// The cursor to cell 0 of the next row; below the bottom row the page
// scrolls up by one and the new row is erased with `attribute`'s background.
void screen_new_row(unsigned char attribute);
// A full row starts a new one: what the display did right after the row's
// last character, before whatever came next.
void screen_finish_wrap(unsigned char attribute);
// The cursor to cell 0 of its row.
void screen_carriage_return();
// The cursor to the next stop (every `stop_cells` cells); a stop at or past
// the row end starts a new row.
void screen_tab(int stop_cells, unsigned char attribute);
// Every cursor move ends here: row 0 to 24, cell 0 to the last.
void screen_move_to(int row, int cell);
// The cursor's cell as a move counts from: a full row counts as its last.
int screen_cursor_cell();
void screen_save_cursor();
void screen_restore_cursor();
// ESC[nJ: 0 from the cursor to the end of the screen, 1 from the start to the
// cursor, 2 the whole screen and the cursor to the top-left cell. ESC[nK: 0
// from the cursor to the end of its row, 1 from the row start to the cursor,
// 2 the whole row. Erased cells get character 0 and `attribute`'s background
// (bits 4 to 7); other values erase nothing.
void screen_erase_in_display(int mode, unsigned char attribute);
void screen_erase_in_line(int mode, unsigned char attribute);
// Moves every row up by one; the bottom row is erased with `attribute`'s background.
void screen_scroll_up(unsigned char attribute);
