/*
 * Keeps the one playback screen: a buffer sized for the widest picture, of which only screen_rows
 * rows of the current width are used, and a cursor held as a byte offset in its row. screen_put
 * may leave the cursor at row_bytes. The wrap to the next row happens only at the next put, tab or
 * screen_finish_wrap, so filling the bottom row's last cell does not scroll the page by itself.
 * Every move is clamped to the screen. Erasing keeps only the background bits. Scrolling shifts
 * the rows up and counts them in scrolled_rows.
 */
#include "art/playback_screen.h"

#include <cstring>

PlaybackScreen playback_screen;

namespace {

constexpr int last_row = screen_rows - 1;

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Erased cells show the background only: no glyph, and a foreground that a
// later character brings with it.
void erase(int from, int to, unsigned char attribute)
{
    // Bits 4 to 7 only, e.g. 1Eh erases to 10h.
    unsigned char background = attribute & 0xF0;
    for (int offset = from; offset < to; offset += 2) {
        playback_screen.cells[offset] = 0;
        playback_screen.cells[offset + 1] = background;
    }
}

int cursor_offset()
{
    return playback_screen.row * playback_screen.row_bytes + playback_screen.column;
}

}  // namespace

void screen_reset(int columns)
{
    PlaybackScreen &s = playback_screen;
    // A width out of range falls back to the default, so the memset and row_bytes stay within the
    // buffer.
    if (columns < 1 || columns > picture_column_limit)
        columns = default_picture_columns;
    // Only the cells in use: the rest are never read.
    std::memset(s.cells, 0, static_cast<size_t>(screen_rows * 2 * columns));
    s.row = s.column = s.saved_row = s.saved_column = s.scrolled_rows = 0;
    s.columns = columns;
    s.row_bytes = 2 * columns;
    s.frame_bytes = screen_rows * s.row_bytes;
}

void screen_put(unsigned char character, unsigned char attribute)
{
    PlaybackScreen &s = playback_screen;
    screen_finish_wrap(attribute);
    unsigned char *cell = s.cells + cursor_offset();
    cell[0] = character;
    cell[1] = attribute;
    s.column += 2;
}

void screen_new_row(unsigned char attribute)
{
    PlaybackScreen &s = playback_screen;
    s.column = 0;
    if (s.row == last_row)
        screen_scroll_up(attribute);
    else
        s.row++;
}

void screen_finish_wrap(unsigned char attribute)
{
    // With 80 columns row_bytes is 160; the 80th put leaves column at 160, and only then does this
    // start the next row.
    if (playback_screen.column >= playback_screen.row_bytes)
        screen_new_row(attribute);
}

void screen_carriage_return()
{
    playback_screen.column = 0;
}

void screen_tab(int stop_cells, unsigned char attribute)
{
    PlaybackScreen &s = playback_screen;
    screen_finish_wrap(attribute);
    int stop_bytes = 2 * stop_cells;
    // Example with 8-cell stops (16 bytes): column 18 (cell 9) goes to 32 (cell 16); column 152
    // (cell 76) reaches 160, the row end, so a new row starts.
    int column = (s.column / stop_bytes + 1) * stop_bytes;
    if (column >= s.row_bytes)
        screen_new_row(attribute);
    else
        s.column = column;
}

void screen_move_to(int row, int cell)
{
    playback_screen.row = clamp(row, 0, last_row);
    // The cell is clamped before it is doubled, so the column stays even and never reaches
    // row_bytes.
    playback_screen.column = 2 * clamp(cell, 0, playback_screen.columns - 1);
}

int screen_cursor_cell()
{
    // A full row (column at row_bytes, e.g. 160) counts as cell 79, not 80.
    int last_column = playback_screen.row_bytes - 2;
    int column = playback_screen.column < last_column ? playback_screen.column : last_column;
    return column / 2;
}

void screen_save_cursor()
{
    playback_screen.saved_row = playback_screen.row;
    playback_screen.saved_column = 2 * screen_cursor_cell();
}

void screen_restore_cursor()
{
    screen_move_to(playback_screen.saved_row, playback_screen.saved_column / 2);
}

void screen_erase_in_display(int mode, unsigned char attribute)
{
    int frame_bytes = playback_screen.frame_bytes;
    int cursor = cursor_offset();
    if (mode == 0) {
        erase(cursor, frame_bytes, attribute);
    } else if (mode == 1) {
        // Mode 1 includes the cursor's cell; the cap matters when the cursor sits past the last
        // cell of a full bottom row.
        erase(0, cursor + 2 > frame_bytes ? frame_bytes : cursor + 2, attribute);
    } else if (mode == 2) {
        erase(0, frame_bytes, attribute);
        screen_move_to(0, 0);
    }
}

void screen_erase_in_line(int mode, unsigned char attribute)
{
    int row_bytes = playback_screen.row_bytes;
    int row_start = playback_screen.row * row_bytes;
    int cursor = cursor_offset();
    if (mode == 0)
        erase(cursor, row_start + row_bytes, attribute);
    else if (mode == 1)
        erase(row_start, cursor + 2 < row_start + row_bytes ? cursor + 2 : row_start + row_bytes,
              attribute);
    else if (mode == 2)
        erase(row_start, row_start + row_bytes, attribute);
}

void screen_scroll_up(unsigned char attribute)
{
    int row_bytes = playback_screen.row_bytes;
    int frame_bytes = playback_screen.frame_bytes;
    // The source and destination overlap, hence memmove.
    std::memmove(playback_screen.cells, playback_screen.cells + row_bytes,
                 static_cast<size_t>(frame_bytes - row_bytes));
    erase(frame_bytes - row_bytes, frame_bytes, attribute);
    playback_screen.scrolled_rows++;
}
