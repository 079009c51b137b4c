#include "screen/terminal/pixel_present.h"

#include <cstdio>
#include <cstring>

#include "pixels/vga_render.h"
#include "screen/terminal/kitty_image.h"
#include "screen/terminal/picture_rows.h"
#include "screen/terminal/sixel_image.h"

namespace {

constexpr int window_rows = window_bytes / row_bytes;        // 26: the rows shown and the one below
constexpr int most_edited_rows = window_rows / 2;            // past this, a whole band is cheaper
constexpr int no_cursor = -1;

struct KittyBand {
    unsigned char cells[kitty_band_rows][row_bytes];   // what the band images hold
    int origin;             // band row shown as the window's first row
    int cursor_row;         // band row the cursor is drawn on, or no_cursor
    int cursor_column, cursor_start, cursor_end;
    bool blink_enabled;     // how bit 7 was drawn into the bands
    bool hidden_sent;       // the hidden-phase band is up to date
    bool sent;              // the shown-phase band is up to date
    int placed_id;          // image placed, 0 for none
    int placed_y;           // its source rectangle's top
    PixelLayout layout;     // the layout the bands were sent for
};

struct SixelScreen {
    unsigned char shown[screen_pixels];    // colour numbers as the terminal shows them
    unsigned char next[screen_pixels];
    bool valid;
    PixelLayout layout;
    // What the shown frame was drawn from: an unchanged screen costs a compare.
    unsigned char memory[window_bytes];
    int row_scan;
    bool blink_enabled, blink_shown;
    int cursor_cell, cursor_start, cursor_end;
};

KittyBand band;
SixelScreen sixel;

bool same_layout(const PixelLayout &a, const PixelLayout &b)
{
    return a.scale == b.scale && a.top == b.top && a.left == b.left && a.cell_height == b.cell_height;
}

bool has_bit_seven(const unsigned char *cells, int rows)
{
    for (int i = 1; i < rows * row_bytes; i += 2)
        if (cells[i] & 0x80)
            return true;
    return false;
}

PictureRows band_rows(bool hidden_phase)
{
    PictureRows rows;
    rows.cells = band.cells[0];
    rows.rows = kitty_band_rows;
    rows.bit_seven = !band.blink_enabled ? BitSevenBackground : hidden_phase ? BitSevenBlinkHidden : BitSevenBlinkShown;
    rows.cursor_row = band.cursor_row;
    rows.cursor_column = band.cursor_column;
    rows.cursor_start = band.cursor_start;
    rows.cursor_end = band.cursor_end;
    return rows;
}

// Band rows `first` to first + count - 1 into image `phase` (0 shown, 1 hidden).
void send_band_rows(GraphicsOutput *out, int phase, int first, int count, bool whole)
{
    char keys[64];
    int id = kitty_first_image_id + phase;
    if (whole)
        std::snprintf(keys, sizeof keys, "a=t,i=%d", id);
    else
        std::snprintf(keys, sizeof keys, "a=f,r=1,i=%d,x=0,y=%d", id, first * cell_height * band.layout.scale);
    kitty_send_lines(out, keys, band_rows(phase == 1), first * cell_height, count * cell_height,
                     band.layout.scale);
}

void send_rows_to_bands(GraphicsOutput *out, int first, int count)
{
    send_band_rows(out, 0, first, count, false);
    if (band.hidden_sent)
        send_band_rows(out, 1, first, count, false);
}

// The window into a fresh band at `origin`, the other rows blank.
void send_whole_band(GraphicsOutput *out, const PixelFrame &frame, int origin)
{
    // The hidden-phase image is sent again only when needed: take it away.
    if (band.hidden_sent)
        kitty_hide(out, kitty_first_image_id + 1);
    std::memset(band.cells, 0, sizeof band.cells);
    std::memcpy(band.cells[origin], frame.memory, window_bytes);
    band.origin = origin;
    band.cursor_row = frame.cursor_cell >= 0 ? origin + frame.cursor_cell / screen_columns : no_cursor;
    band.cursor_column = frame.cursor_cell >= 0 ? frame.cursor_cell % screen_columns : 0;
    band.cursor_start = frame.cursor_start;
    band.cursor_end = frame.cursor_end;
    band.blink_enabled = frame.blink_enabled;
    send_band_rows(out, 0, 0, kitty_band_rows, true);
    band.sent = true;
    band.hidden_sent = false;
    // The image placed (if any) was replaced along with its placement.
    band.placed_id = 0;
}

bool window_row_matches(const PixelFrame &frame, int window_row, int band_row)
{
    if (band_row < 0 || band_row >= kitty_band_rows)
        return false;
    return std::memcmp(frame.memory + window_row * row_bytes, band.cells[band_row], row_bytes) == 0;
}

// The window moved one row against the band: follow it there when the band
// holds the rows it needs. False when a fresh band is needed.
bool follow_shift(const PixelFrame &frame)
{
    bool same = true;
    for (int row = 0; row < window_rows && same; row++)
        same = window_row_matches(frame, row, band.origin + row);
    if (same)
        return true;
    bool down = true;
    bool up = true;
    for (int row = 0; row + 1 < window_rows && (down || up); row++) {
        down = down && window_row_matches(frame, row, band.origin + row + 1);
        up = up && window_row_matches(frame, row + 1, band.origin + row);
    }
    if (down && band.origin + window_rows < kitty_band_rows)
        band.origin++;
    else if (up && band.origin > 0)
        band.origin--;
    else if (down || up)
        return false;
    return true;
}

// The rows that differ from the band (cells or cursor) drawn into it in place.
bool edit_changed_rows(const PixelFrame &frame, GraphicsOutput *out)
{
    bool changed[window_rows] = {};
    int count = 0;
    for (int row = 0; row < window_rows; row++)
        if (!window_row_matches(frame, row, band.origin + row)) {
            changed[row] = true;
            count++;
        }
    int cursor_row = frame.cursor_cell >= 0 ? band.origin + frame.cursor_cell / screen_columns : no_cursor;
    int cursor_column = frame.cursor_cell >= 0 ? frame.cursor_cell % screen_columns : 0;
    if (cursor_row != band.cursor_row || cursor_column != band.cursor_column || frame.cursor_start != band.cursor_start
        || frame.cursor_end != band.cursor_end) {
        const int affected[2] = {band.cursor_row, cursor_row};
        for (int band_row : affected)
            if (band_row >= band.origin && band_row < band.origin + window_rows && !changed[band_row - band.origin]) {
                changed[band_row - band.origin] = true;
                count++;
            }
        band.cursor_row = cursor_row;
        band.cursor_column = cursor_column;
        band.cursor_start = frame.cursor_start;
        band.cursor_end = frame.cursor_end;
    }
    if (count > most_edited_rows)
        return false;
    for (int row = 0; row < window_rows; row++)
        if (changed[row])
            std::memcpy(band.cells[band.origin + row], frame.memory + row * row_bytes, row_bytes);
    for (int row = 0; row < window_rows;) {
        if (!changed[row]) {
            row++;
            continue;
        }
        int end = row;
        while (end < window_rows && changed[end])
            end++;
        send_rows_to_bands(out, band.origin + row, end - row);
        row = end;
    }
    return true;
}

void kitty_frame(const PixelLayout &layout, const PixelFrame &frame, GraphicsOutput *out)
{
    if (!band.sent || !same_layout(layout, band.layout) || frame.blink_enabled != band.blink_enabled) {
        band.layout = layout;
        send_whole_band(out, frame, 0);
    } else if (!follow_shift(frame) || !edit_changed_rows(frame, out)) {
        // Moving down, the margin is below; moving up, above.
        bool upward = window_row_matches(frame, 1, band.origin);
        send_whole_band(out, frame, upward ? kitty_band_rows - window_rows : 0);
    }
    bool hidden = frame.blink_enabled && !frame.blink_shown && has_bit_seven(frame.memory, window_rows);
    if (hidden && !band.hidden_sent) {
        send_band_rows(out, 1, 0, kitty_band_rows, true);
        band.hidden_sent = true;
    }
    int id = kitty_first_image_id + (hidden ? 1 : 0);
    int source_y = (band.origin * cell_height + frame.row_scan) * layout.scale;
    if (id == band.placed_id && source_y == band.placed_y)
        return;
    kitty_place(out, id, layout.top, layout.left, source_y, screen_width * layout.scale,
                screen_height * layout.scale);
    if (band.placed_id != 0 && band.placed_id != id)
        kitty_hide(out, band.placed_id);
    band.placed_id = id;
    band.placed_y = source_y;
}

bool sixel_inputs_unchanged(const PixelLayout &layout, const PixelFrame &frame, int row_scan)
{
    return sixel.valid && same_layout(layout, sixel.layout) && row_scan == sixel.row_scan
        && frame.blink_enabled == sixel.blink_enabled && frame.blink_shown == sixel.blink_shown
        && frame.cursor_cell == sixel.cursor_cell && frame.cursor_start == sixel.cursor_start
        && frame.cursor_end == sixel.cursor_end && std::memcmp(frame.memory, sixel.memory, window_bytes) == 0;
}

void sixel_frame(const PixelLayout &layout, const PixelFrame &frame, GraphicsOutput *out)
{
    int cell_height_pixels = layout.cell_height;
    // Every scan-line step moves every pixel, and a sixel frame is some
    // 200 kB at scale 2: the picture moves by whole rows, as in text mode
    // (from half a row on, the next row), so a glide sends one frame a row.
    int row_scan = frame.row_scan >= cell_height / 2 ? cell_height : 0;
    if (sixel_inputs_unchanged(layout, frame, row_scan))
        return;
    std::memcpy(sixel.memory, frame.memory, window_bytes);
    sixel.row_scan = row_scan;
    sixel.blink_enabled = frame.blink_enabled;
    sixel.blink_shown = frame.blink_shown;
    sixel.cursor_cell = frame.cursor_cell;
    sixel.cursor_start = frame.cursor_start;
    sixel.cursor_end = frame.cursor_end;
    long phase_frame = frame.blink_shown ? 0 : blink_frames;
    render_screen(frame.memory, row_scan, frame.blink_enabled, phase_frame, sixel.next);
    if (frame.cursor_cell >= 0)
        render_cursor(frame.memory, frame.cursor_cell, frame.cursor_start, frame.cursor_end, row_scan, 0,
                      sixel.next);
    if (!sixel.valid || !same_layout(layout, sixel.layout)) {
        std::memset(sixel.shown, 0xFF, sizeof sixel.shown);
        sixel.layout = layout;
        sixel.valid = true;
    }
    // Terminal rows whose pixels changed; an image starts at a cell's top.
    int scale = layout.scale;
    int rows = (screen_height * scale + cell_height_pixels - 1) / cell_height_pixels;
    int row = 0;
    while (row < rows) {
        auto row_changed = [&](int r) {
            int first = r * cell_height_pixels / scale;
            int last = ((r + 1) * cell_height_pixels - 1) / scale;
            if (last >= screen_height)
                last = screen_height - 1;
            return std::memcmp(sixel.shown + first * screen_width, sixel.next + first * screen_width,
                               static_cast<size_t>(last - first + 1) * screen_width) != 0;
        };
        if (!row_changed(row)) {
            row++;
            continue;
        }
        int end = row + 1;
        while (end < rows && row_changed(end))
            end++;
        int first_line = row * cell_height_pixels;
        int last_line = end * cell_height_pixels;
        if (last_line > screen_height * scale)
            last_line = screen_height * scale;
        output_format(out, "\x1b[%d;%dH", layout.top + row + 1, layout.left + 1);
        sixel_send_lines(out, sixel.next, screen_width, first_line, last_line - first_line, scale);
        row = end;
    }
    std::memcpy(sixel.shown, sixel.next, sizeof sixel.shown);
}

int divide_up(int value, int by)
{
    return (value + by - 1) / by;
}

}  // namespace

PixelLayout pixel_layout(PixelMode mode, int rows, int columns, int cell_width, int cell_height_pixels)
{
    PixelLayout layout = {0, 0, 0, cell_height_pixels};
    if (mode == PixelsOff || cell_width <= 0 || cell_height_pixels <= 0 || rows <= 0 || columns <= 0)
        return layout;
    int usable_rows = mode == PixelsSixel ? rows - 1 : rows;
    int scale_across = columns * cell_width / screen_width;
    int scale_down = usable_rows * cell_height_pixels / screen_height;
    int scale = scale_across < scale_down ? scale_across : scale_down;
    if (scale < 1)
        return layout;
    layout.scale = scale;
    layout.left = (columns - divide_up(screen_width * scale, cell_width)) / 2;
    layout.top = (usable_rows - divide_up(screen_height * scale, cell_height_pixels)) / 2;
    return layout;
}

void pixels_invalidate()
{
    band.sent = false;
    band.hidden_sent = false;
    band.placed_id = 0;
    sixel.valid = false;
}

void pixels_frame(PixelMode mode, const PixelLayout &layout, const PixelFrame &frame, GraphicsOutput *out)
{
    if (mode == PixelsKitty)
        kitty_frame(layout, frame, out);
    else if (mode == PixelsSixel)
        sixel_frame(layout, frame, out);
}

void pixels_remove(PixelMode mode, GraphicsOutput *out)
{
    if (mode == PixelsKitty)
        kitty_delete_all(out);
}
