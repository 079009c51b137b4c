#include "viewer/view.h"

#include <cstdio>
#include <cstring>

#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/cell_colours.h"
#include "art/picture_look.h"
#include "art/prepared_art.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "viewer/corner_note.h"
#include "viewer/help_box.h"
#include "viewer/playback.h"
#include "viewer/sauce_box.h"
#include "viewer/text_box.h"

int view_offset;
int view_left;

namespace {

constexpr int no_key = 7;   // the current key before any key, and after a move
// Home and End roll to the far end like Page Down, unless that would take
// longer than a second: then they go at once.
constexpr int longest_roll_rows = 70;
// A smooth step moves the picture this many scan lines a frame, through the
// row scan: 0 to 12 going down (then a whole row at once), 15 to 0 going up.
constexpr int glide_scan_lines = 3;
constexpr int last_shift_down = 12;
constexpr int deepest_shift = 15;   // one scan line short of a whole 16-line row
// From this shift on, the screen's top line shows more of the second row of
// the window than of the first (a terminal shows the second row there).
constexpr int half_row_shift = 8;
// A sideways glide moves the picture this many of a cell's 9 pixels a frame.
constexpr int glide_pixels = 3;
constexpr int cell_pixels = 9;

// The screen as large as the host has room for: all its rows, and as many
// columns as the picture has, but never fewer than the panel's 80, so that
// a narrower picture stands where it always stood.
void fit_screen()
{
    int columns = 0;
    int rows = 0;
    screen_room(columns, rows);
    int wanted = canvas_columns > screen_columns ? canvas_columns : screen_columns;
    set_screen_size(wanted < columns ? wanted : columns, rows);
}

// Every new left column passes here: from 0 to the last screenful across.
int clamp_view_left(int left)
{
    int right = canvas_columns - screen_size_columns();
    if (left > right)
        left = right;
    return left < 0 ? 0 : left;
}

// "columns 81-160 of 420" in the corner for a second, over the picture, for
// a screen `columns` wide.
void note_columns(int columns)
{
    int last = view_left + columns < canvas_columns ? view_left + columns : canvas_columns;
    char text[2 * corner_note_bytes];   // the note cuts what does not fit
    std::snprintf(text, sizeof text, " columns %d-%d of %d ", view_left + 1, last, canvas_columns);
    show_corner_note(text);
}

// The screen's rows and the row below them, from the Canvas row `offset`
// / 160 and the column view_left. A window reaching past the Canvas end (the
// view at the bottom of a full Canvas) gets a blank last row; that row is
// never on screen there.
// The colours beyond the 16 of the cells copy_window put in video memory,
// cell for cell, where the picture has any: rows from `first`, `columns`
// a row from the view's left column.
void copy_window_colours(int first, int rows, int columns)
{
    if (!picture_colours.in_use)
        return;
    static unsigned char colours[text_memory_bytes];
    int shown = canvas_columns - view_left < columns ? canvas_columns - view_left : columns;
    int screen_row_bytes = 2 * columns;
    int bytes = rows * screen_row_bytes < text_memory_bytes ? rows * screen_row_bytes : text_memory_bytes;
    std::memset(colours, 0, static_cast<size_t>(bytes));
    for (int row = 0; row < rows && (row + 1) * screen_row_bytes <= bytes; row++)
        if (first + row < picture_colours.rows_written)
            std::memcpy(colours + row * screen_row_bytes,
                        CellColours + static_cast<long long>(first + row) * canvas_row_bytes + 2 * view_left,
                        static_cast<size_t>(2 * shown));
    set_video_colours(colours, bytes);
}

void copy_window(int offset)
{
    int first = offset / row_bytes;
    int columns = screen_size_columns();
    int rows = screen_size_rows() + 1;
    if (canvas_row_bytes == row_bytes && columns == screen_columns && rows == screen_rows + 1) {
        // The 80-column picture on the VGA's screen: one block.
        int available = (canvas_row_capacity - first) * row_bytes;
        int copied = available < window_bytes ? available : window_bytes;
        std::memcpy(video_memory, Canvas + offset, static_cast<size_t>(copied));
        if (copied < window_bytes)
            std::memset(video_memory + copied, 0, static_cast<size_t>(window_bytes - copied));
    } else {
        int shown = canvas_columns - view_left < columns ? canvas_columns - view_left : columns;
        int screen_row_bytes = 2 * columns;
        for (int row = 0; row < rows; row++) {
            unsigned char *to = video_memory + row * screen_row_bytes;
            int copied = 0;
            if (first + row < canvas_row_capacity) {
                copied = 2 * shown;
                std::memcpy(to, Canvas + (first + row) * canvas_row_bytes + 2 * view_left, static_cast<size_t>(copied));
            }
            std::memset(to + copied, 0, static_cast<size_t>(screen_row_bytes - copied));
        }
    }
    copy_window_colours(first, rows, columns);
}

// The picture's own palette, glyphs and colours, where it has any, loaded
// as a VGA's DAC and character generator would be.
void load_picture_look()
{
    set_picture_look(picture_look.has_palette || picture_look.has_font || picture_colours.in_use);
}

// Left and right, by `columns` (negative: left); the position shows a while.
void pan(int columns)
{
    view_left = clamp_view_left(view_left + columns);
    note_columns(screen_size_columns());
}

// The window at `offset`, moved up `shift` scan lines, with the corner note
// over the row that the top line mostly shows, so that it stays in place
// while the picture glides.
void show_window(int offset, int shift)
{
    copy_window(offset);
    draw_corner_note(video_memory + (shift >= half_row_shift ? 2 * screen_size_columns() : 0));
}

// Where the view stands, in the corner while the picture moves and for a
// second after: the rows shown of the picture's rows.
void note_rows(int offset)
{
    if (canvas_rows <= 0)
        return;
    int first = offset / row_bytes + 1;
    int last = offset / row_bytes + shown_rows();
    if (last > canvas_rows)
        last = canvas_rows;
    char text[2 * corner_note_bytes];   // the note cuts what does not fit
    std::snprintf(text, sizeof text, " rows %d-%d of %d ", first, last < first ? first : last, canvas_rows);
    show_corner_note(text);
}

// One column right (`step` 1) or left (-1) by pixels, as Up and Down glide
// by scan lines: for two frames the screen holds one column more than the
// room, the picture moved 3 and 6 pixels left (right: the incoming column
// shows at the edge) or 6 and 3 (left: the new window's first column comes
// in). The caller's copy of the new window follows within the last retrace.
void glide_across(int step)
{
    if (clamp_view_left(view_left + step) == view_left)
        return;
    int columns = screen_size_columns();
    if (step < 0)
        view_left--;
    set_screen_size(columns + 1, screen_size_rows());
    copy_window(view_offset);
    if (step > 0)
        view_left++;
    // The position it comes to, at the room's edge rather than over the
    // incoming column.
    note_columns(columns);
    draw_corner_note(video_memory, columns);
    for (int i = 1; i * glide_pixels < cell_pixels; i++) {
        set_pixel_pan(step > 0 ? i * glide_pixels : cell_pixels - i * glide_pixels);
        wait_retrace();
    }
    set_pixel_pan(0);
    set_screen_size(columns, screen_size_rows());
}

// Every new view offset passes here: from the top to the last screenful the
// host shows, so that the picture's last row can be reached on a short terminal.
int clamp_view_offset(int offset)
{
    int bottom = (canvas_rows - shown_rows()) * row_bytes;
    if (offset > bottom)
        offset = bottom;
    return offset < 0 ? 0 : offset;
}

// All the keys that arrived since the last poll; the last one counts, as its
// whole key value.
int poll_keyboard(int current)
{
    while (key_waiting())
        current = read_key();
    return current;
}

// Moves the picture at `from` up by one row in five frames. The caller has
// advanced view_offset and copies the new window right after.
void step_down(int from)
{
    for (int scan = 0; scan <= last_shift_down; scan += glide_scan_lines) {
        show_window(from, scan);
        set_row_scan(scan);
        wait_retrace();
    }
    // 15 then 0 at once: the caller's copy of the next window follows within
    // this same retrace.
    set_row_scan(deepest_shift);
    set_row_scan(0);
}

// Copies the window at `offset` (one row above the old one) and moves the
// picture down into it in six frames.
void step_up(int offset)
{
    for (int scan = deepest_shift; scan >= 0; scan -= glide_scan_lines) {
        show_window(offset, scan);
        set_row_scan(scan);
        wait_retrace();
    }
}

void roll_up(int from, int to)
{
    for (int offset = from; offset >= to; offset -= row_bytes) {
        note_rows(offset);
        show_window(offset, 0);
        wait_retrace();
    }
}

// Home and End: roll there, or go at once when the roll would be long.
void go_to(int target)
{
    int rows = (target > view_offset ? target - view_offset : view_offset - target) / row_bytes;
    if (rows > longest_roll_rows)
        note_rows(target);
    else if (target > view_offset)
        roll_down(view_offset, target);
    else
        roll_up(view_offset, target);
    view_offset = target;
}

// The keys of the pagers less and most, as the view's own: Space and f page
// down, j and k a row down and up, g and G the top and the bottom.
int pager_key(int key)
{
    switch (key) {
    case key_value_space:
    case key_value_f:
        return key_value_page_down;
    case key_value_j:
        return key_value_down;
    case key_value_k:
        return key_value_up;
    case key_value_g:
        return key_value_home;
    case key_value_capital_g:
        return key_value_end;
    default:
        return key;
    }
}

bool ends_view(int key)
{
    return (key & 0xFF) == key_escape || (key & 0xFF) == key_enter || key == key_value_q;
}

}  // namespace

void roll_down(int from, int to)
{
    for (int offset = from; offset <= to; offset += row_bytes) {
        note_rows(offset);
        show_window(offset, 0);
        wait_retrace();
    }
}

void run_view()
{
    view_offset = 0;
    view_left = 0;
    // Shown as the file asks: bright backgrounds where its SAUCE record says
    // non-blink mode, blink otherwise.
    bool blink = !prepared_art.ice_colours;
    set_blink(blink);
    set_picture_font(prepared_art.font);
    load_picture_look();
    set_rows_needed(1);
    // The last key read, whole. The original keys are told by their low 8
    // bits, the added ones by the whole value.
    int key = no_key;
    hide_corner_note();
    while (!ends_view(key)) {
        // A terminal that grew may put the old offset below the bottom.
        fit_screen();
        view_offset = clamp_view_offset(view_offset);
        view_left = clamp_view_left(view_left);
        show_window(view_offset, 0);
        wait_retrace();
        key = pager_key(poll_keyboard(key));
        switch (key) {
        case key_value_left:
        case key_value_right:
            if (screen_pans_by_pixels())
                glide_across(key == key_value_left ? -1 : 1);
            else
                pan(key == key_value_left ? -1 : 1);
            key = no_key;
            continue;
        case key_value_shift_left:
        case key_value_less:
        case key_value_shift_right:
        case key_value_greater: {
            int half = screen_size_columns() / 2 > 1 ? screen_size_columns() / 2 : 1;
            pan(key == key_value_shift_left || key == key_value_less ? -half : half);
            key = no_key;
            continue;
        }
        case key_value_b:
            blink = !blink;
            set_blink(blink);
            show_corner_note(blink ? " blink " : " iCE colours ");
            key = no_key;
            continue;
        case key_value_i:
            show_sauce_box(prepared_art.has_sauce ? &prepared_art.sauce : nullptr, &prepared_art.width);
            key = no_key;
            continue;
        case key_value_home:
            go_to(0);
            key = no_key;
            continue;
        case key_value_end:
            go_to(clamp_view_offset(canvas_rows * row_bytes));
            key = no_key;
            continue;
        case key_value_f1:
        case key_value_question_mark:
            show_help();
            key = no_key;
            continue;
        case key_value_p:
            play_in_view(prepared_art.layout, load_length, prepared_art.ice_colours, view_left);
            set_rows_needed(1);
            load_picture_look();
            key = no_key;
            continue;
        default:
            break;
        }
        switch (key & 0xFF) {
        case key_up: {
            int target = clamp_view_offset(view_offset - row_bytes);
            note_rows(target);
            if (target != view_offset) {
                view_offset = target;
                step_up(view_offset);
            }
            key = no_key;
            break;
        }
        case key_down: {
            int target = clamp_view_offset(view_offset + row_bytes);
            note_rows(target);
            if (target != view_offset) {
                int from = view_offset;
                view_offset = target;
                step_down(from);
            }
            key = no_key;
            break;
        }
        case key_page_down: {
            int target = clamp_view_offset(view_offset + shown_rows() * row_bytes);
            roll_down(view_offset, target);
            view_offset = target;
            key = no_key;
            break;
        }
        case key_page_up: {
            int target = clamp_view_offset(view_offset - shown_rows() * row_bytes);
            roll_up(view_offset, target);
            view_offset = target;
            key = no_key;
            break;
        }
        default:   // Esc, Enter and q end the loop; other keys do nothing
            break;
        }
    }
    // The panel and the next file start from the mode's own setting and size.
    set_blink(true);
    set_screen_size(screen_columns, screen_rows);
    set_picture_font(picture_font_for(nullptr, {}));
    set_picture_look(false);
    hide_corner_note();
}
