// Presenting through ncursesw: we touch only the cells that differ from what
// was drawn last, and ncurses sends the difference, using the terminal's own
// scrolling (idlok) when whole rows moved, and its delete character when a
// row moved a cell left (see shift_rows_left).
#include "screen/terminal/present.h"

#include <curses.h>

#include <cstdio>
#include <cstring>

#include "art/code_pages.h"
#include "screen/screen.h"
#include "screen/terminal/cell_colour.h"

namespace {

// A shown cell as character | attribute << 8, and bright_background_cell
// when attribute bit 7 was drawn as a bright background; -1, which no cell
// has, marks it as unknown.
constexpr int unknown_cell = -1;
constexpr int bright_background_cell = 1 << 16;
constexpr int notice_capacity = 96;   // bytes of the size notice, terminator included

struct Presenter {
    int shown[largest_screen_rows][largest_screen_columns];   // cells as last drawn, or unknown_cell
    CellLook looks[2][256];                   // look of each attribute byte: [blink enabled][attribute]
    bool full_redraw;                         // clear the terminal before drawing
    int cursor_shown;                         // 0 hidden, 1 shown, -1 unknown
    int cursor_cell;                          // row * columns + column where it was last put
    int rows_needed;                          // from set_rows_needed, 0 to 25
    int columns, rows;                        // the screen's size when last drawn
    bool notice_shown;                        // the size notice stands in place of the picture
    char notice[notice_capacity];             // the notice shown, while notice_shown
    int map;                                  // the CharacterMap the codes show
};

Presenter presenter;

// Every cell the screen may have drawn is unknown: the next present sends it.
void present_invalidate_cells()
{
    for (int row = 0; row < largest_screen_rows; row++)
        for (int column = 0; column < largest_screen_columns; column++)
            presenter.shown[row][column] = unknown_cell;
}

// A shown cell's value for the text memory cell at `source`.
int cell_value(const unsigned char *source, bool blink_enabled)
{
    int cell = source[0] | source[1] << 8;
    if (!blink_enabled && (source[1] & 0x80))
        cell |= bright_background_cell;
    return cell;
}

void draw_cell(int y, int x, unsigned char character, const CellLook &look)
{
    attr_t attributes = A_NORMAL;
    if (look.bold)
        attributes |= A_BOLD;
    if (look.blink)
        attributes |= A_BLINK;
    if (look.reverse)
        attributes |= A_REVERSE;
    wchar_t glyph[2] = {static_cast<wchar_t>(character_map_points(presenter.map)[character]), 0};
    cchar_t cell;
    int pair = look.pair;
    setcchar(&cell, glyph, attributes, 0, &pair);
    // The bottom-right cell cannot move the cursor on; the cell is drawn anyway.
    mvwadd_wch(stdscr, y, x, &cell);
}

// The terminal shows the notice alone, centred; what it showed of the picture
// is gone, so the picture comes back in full.
void show_notice(const char *notice, int length)
{
    if (presenter.notice_shown && std::strcmp(presenter.notice, notice) == 0)
        return;
    std::memcpy(presenter.notice, notice, static_cast<size_t>(length) + 1);
    present_invalidate_cells();
    presenter.full_redraw = true;
    presenter.cursor_shown = -1;
    presenter.notice_shown = true;
    werase(stdscr);
    clearok(curscr, TRUE);
    int column = COLS > length ? (COLS - length) / 2 : 0;
    mvwaddnstr(stdscr, LINES / 2, column, notice, COLS - column);
    curs_set(0);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
}

// Whether row `row` of the new frame is the drawn row moved one cell left
// (the view panned right), and not unchanged.
bool moved_left(const unsigned char *source, int row, int columns, bool blink_enabled)
{
    const int *shown = presenter.shown[row];
    bool same = true;
    for (int column = 0; column < columns; column++) {
        int cell = cell_value(source + column * 2, blink_enabled);
        same = same && cell == shown[column];
        if (column < columns - 1 && cell != shown[column + 1])
            return false;
    }
    return !same && columns > 2;
}

// Rows moved a cell left go out as the terminal's delete character rather
// than redrawn. ncurses deletes characters only on a row whose new last
// cell is blank and whose last non-blank cell moves left, so such a row is
// first drawn with a blank last cell (ncurses sends the first cell and one
// delete character), and the caller's pass then sends the new last cell.
// All of it goes through ncurses, which keeps its picture of the terminal
// right. (A row moved right would need an insert character in mid-row,
// which ncurses never sends: it is redrawn.) Returns whether anything was
// sent.
bool shift_rows_left(const unsigned char *memory, int row_scan, bool blink_enabled, const CellLook *looks,
                     int columns, const Placement &placement)
{
    bool moved = false;
    int last = placement.columns - 1;
    for (int row = 0; row < placement.rows; row++) {
        const unsigned char *source = memory + source_row(row, row_scan) * 2 * columns;
        if (!moved_left(source, row, placement.columns, blink_enabled))
            continue;
        moved = true;
        for (int column = 0; column < last; column++) {
            int cell = cell_value(source + column * 2, blink_enabled);
            if (presenter.shown[row][column] == cell)
                continue;
            presenter.shown[row][column] = cell;
            draw_cell(placement.top + row, placement.left + column, source[column * 2], looks[source[column * 2 + 1]]);
        }
        // Blank to the end of the line (the terminal's margin beyond is blank).
        presenter.shown[row][last] = unknown_cell;
        wmove(stdscr, placement.top + row, placement.left + last);
        wclrtoeol(stdscr);
    }
    if (moved) {
        wnoutrefresh(stdscr);
        doupdate();
    }
    return moved;
}

}  // namespace

void present_set_character_map(int map)
{
    if (map == presenter.map)
        return;
    presenter.map = map;
    for (auto &row : presenter.shown)
        for (int &cell : row)
            cell = unknown_cell;
}

int source_row(int row, int row_scan)
{
    return row_scan >= 8 ? row + 1 : row;
}

Placement place_picture(int terminal_rows, int terminal_columns, int columns, int rows)
{
    Placement placement;
    placement.rows = terminal_rows < rows ? terminal_rows : rows;
    placement.columns = terminal_columns < columns ? terminal_columns : columns;
    placement.top = (terminal_rows - placement.rows) / 2;
    placement.left = (terminal_columns - placement.columns) / 2;
    if (placement.rows < 0)
        placement.rows = 0;
    if (placement.columns < 0)
        placement.columns = 0;
    return placement;
}

void present_set_rows_needed(int rows)
{
    presenter.rows_needed = rows;
}

int size_notice(char *out, int capacity, int rows_needed, int rows, int columns, int columns_needed)
{
    if (columns >= columns_needed && rows >= rows_needed)
        return 0;
    int length = rows_needed > 1
        ? std::snprintf(out, capacity, "quince needs %dx%d cells, this terminal is %dx%d",
                        columns_needed, rows_needed, columns, rows)
        : std::snprintf(out, capacity, "quince needs %d columns, this terminal has %d",
                        columns_needed, columns);
    return length < capacity ? length : capacity - 1;
}

void present_invalidate(int colour_depth, const Rgb *palette)
{
    present_invalidate_cells();
    // Colour choice searches the palette: done once per attribute, not per cell.
    for (int blink = 0; blink < 2; blink++)
        for (int attribute = 0; attribute < 256; attribute++)
            presenter.looks[blink][attribute] =
                cell_look(static_cast<unsigned char>(attribute), colour_depth, blink == 1, palette);
    presenter.full_redraw = true;
    presenter.cursor_shown = -1;
    presenter.notice_shown = false;
}

bool present_notice_shown()
{
    return presenter.notice_shown;
}

void present_notice(const char *text)
{
    int length = static_cast<int>(strnlen(text, notice_capacity - 1));
    char notice[notice_capacity];
    std::memcpy(notice, text, static_cast<size_t>(length));
    notice[length] = 0;
    show_notice(notice, length);
}

void present_frame(const unsigned char *memory, int row_scan, bool blink_enabled, bool cursor_visible,
                   int cursor_cell, int columns, int rows)
{
    char notice[notice_capacity];
    // The panel's 80 columns are needed; a view narrower than the terminal
    // needs no more than it has.
    int columns_needed = columns < screen_columns ? columns : screen_columns;
    if (int length = size_notice(notice, sizeof notice, presenter.rows_needed, LINES, COLS, columns_needed)) {
        show_notice(notice, length);
        return;
    }
    presenter.notice_shown = false;
    const CellLook *looks = presenter.looks[blink_enabled ? 1 : 0];
    Placement placement = place_picture(LINES, COLS, columns, rows);
    bool changed = false;
    // A screen of another size stands elsewhere on the terminal: drawn anew.
    if (columns != presenter.columns || rows != presenter.rows) {
        presenter.columns = columns;
        presenter.rows = rows;
        present_invalidate_cells();
        presenter.full_redraw = true;
    }
    if (presenter.full_redraw) {
        werase(stdscr);
        clearok(curscr, TRUE);
        presenter.full_redraw = false;
        changed = true;
    } else {
        changed = shift_rows_left(memory, row_scan, blink_enabled, looks, columns, placement);
    }
    for (int row = 0; row < placement.rows; row++) {
        const unsigned char *source = memory + source_row(row, row_scan) * 2 * columns;
        for (int column = 0; column < placement.columns; column++) {
            unsigned char character = source[column * 2];
            unsigned char attribute = source[column * 2 + 1];
            int cell = cell_value(source + column * 2, blink_enabled);
            if (presenter.shown[row][column] == cell)
                continue;
            presenter.shown[row][column] = cell;
            draw_cell(placement.top + row, placement.left + column, character, looks[attribute]);
            changed = true;
        }
    }
    // The terminal's cursor shows the emulated one while the program has not
    // hidden it and its cell is on the terminal.
    int cursor_row = cursor_cell / columns;
    int cursor_column = cursor_cell % columns;
    int cursor = cursor_visible && cursor_row < placement.rows && cursor_column < placement.columns ? 1 : 0;
    if (cursor != presenter.cursor_shown) {
        presenter.cursor_shown = cursor;
        curs_set(cursor);
        leaveok(stdscr, cursor == 0);
        changed = true;
    }
    if (cursor == 1 && (cursor_cell != presenter.cursor_cell || changed)) {
        presenter.cursor_cell = cursor_cell;
        wmove(stdscr, placement.top + cursor_row, placement.left + cursor_column);
        changed = true;
    }
    if (changed) {
        wnoutrefresh(stdscr);
        doupdate();
    }
}
