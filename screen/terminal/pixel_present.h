#pragma once
// The emulated screen drawn as pixels in the terminal, by the window's
// rasteriser, at the largest whole scale the terminal's pixels take.
//
// kitty: the rows shown and a margin around them are one image (a band);
// a glide step moves the placement's source rectangle (a few dozen bytes),
// a row that scrolls in is drawn into the band in place, and the band is
// sent anew only when the picture leaves it. Blinking cells get a second
// band in their hidden phase, and the phases swap by placement.
// sixel: the frame is drawn as the window draws it, and the terminal rows
// whose pixels changed are sent again.
#include "screen/terminal/graphics_detect.h"
#include "screen/terminal/graphics_output.h"

constexpr int kitty_band_rows = 40;          // rows a kitty band holds: the 26 in view and a margin
constexpr int kitty_first_image_id = 7301;   // our two images: shown phase, hidden phase

// Where the picture lands: scale 0 when the terminal's pixels cannot hold it.
struct PixelLayout {
    int scale;         // terminal pixels per VGA pixel each way
    int top;           // terminal cell of the picture's top-left, from 0
    int left;
    int cell_height;   // a terminal cell's height in pixels
};
// The layout on a terminal of `rows` by `columns` cells with cells of
// `cell_width` by `cell_height` pixels. Sixel leaves the bottom row free:
// an image that reaches it would scroll the screen.
PixelLayout pixel_layout(PixelMode mode, int rows, int columns, int cell_width, int cell_height);

// What the presenter is given each frame.
struct PixelFrame {
    const unsigned char *memory;   // the window of text memory (window_bytes)
    int row_scan;
    bool blink_enabled;
    bool blink_shown;               // the blink phase of this frame
    int cursor_cell;                // -1 when no cursor shows
    int cursor_start;
    int cursor_end;
};

// Forgets what the terminal shows: the next frame sends everything (after a
// take-over, a resize, a suspension, or text shown in between).
void pixels_invalidate();
// The bytes that show `frame` with `layout`, given what was sent before;
// none when nothing changed.
void pixels_frame(PixelMode mode, const PixelLayout &layout, const PixelFrame &frame, GraphicsOutput *out);
// The bytes that take every image of ours away (kitty; sixel images are
// text cells the terminal clears itself).
void pixels_remove(PixelMode mode, GraphicsOutput *out);
