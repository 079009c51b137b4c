/*
 * Keeps one shared state for the terminal's pixel mode, which decides at start whether and how to
 * draw in pixels, then sends each frame as image bytes or hands it back to text cells.
 * pixel_screen_start must run first: it fills the detection that every later call reads.
 * pixel_screen_show builds a PixelFrame from the VGA state, fills the shared output buffer through
 * pixels_frame, and writes it to stdout. `shown` records whether the terminal now shows images, so
 * each switch between pixels and text clears or invalidates the other side once.
 */
#include "screen/terminal/pixel_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include <curses.h>

#include "pixels/font.h"
#include "screen/frame_clock.h"
#include "screen/terminal/graphics_detect.h"
#include "screen/terminal/kitty_image.h"
#include "screen/terminal/pixel_present.h"
#include "screen/terminal/present.h"
#include "screen/vga.h"

namespace {

struct PixelScreen {
    TerminalPixels detected;   // the mode and what the terminal answered
    bool shown;                // the last frame went out as pixels
    GraphicsOutput out;
};

PixelScreen pixel_screen;

void send(const GraphicsOutput &out)
{
    // A failed buffer is never written in part; an empty one means nothing changed.
    if (out.failed || out.used == 0)
        return;
    // Flushing first keeps bytes already buffered in stdout ahead of the image; flushing after
    // puts the image out at once.
    std::fflush(stdout);
    std::fwrite(out.bytes, 1, static_cast<size_t>(out.used), stdout);
    std::fflush(stdout);
}

void remove_images()
{
    output_clear(&pixel_screen.out);
    pixels_remove(pixel_screen.detected.mode, &pixel_screen.out);
    send(pixel_screen.out);
}

// The layout for the terminal as it is now: its cell size from the window
// size (exact in kitty; xterm's includes a border, so round down), else
// from what it answered at start.
PixelLayout current_layout()
{
    const TerminalPixels &detected = pixel_screen.detected;
    PixelLayout none = {0, 0, 0, 0};
    if (detected.mode == PixelsOff)
        return none;
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return none;
    // Cell size is window pixels over cells: a 1280 by 800 window of 80 by 25 cells gives 16 by
    // 32.
    int cell_width = size.ws_xpixel / size.ws_col;
    int cell_height = size.ws_ypixel / size.ws_row;
    if (cell_width == 0 || cell_height == 0) {
        cell_width = detected.cell_width;
        cell_height = detected.cell_height;
    }
    // Last fallback: the window size the terminal answered at start, divided by today's cell
    // counts.
    if ((cell_width == 0 || cell_height == 0) && detected.window_width > 0) {
        cell_width = detected.window_width / size.ws_col;
        cell_height = detected.window_height / size.ws_row;
    }
    return pixel_layout(detected.mode, size.ws_row, size.ws_col, cell_width, cell_height);
}

}  // namespace

void pixel_screen_start()
{
    pixel_screen.detected = detect_terminal_pixels(STDIN_FILENO, STDOUT_FILENO, graphics_answer_wait_ms);
    // Without the font nothing can be drawn, so the text cells are used instead.
    if (pixel_screen.detected.mode != PixelsOff && !load_font(console_font_path))
        pixel_screen.detected.mode = PixelsOff;
}

bool pixel_screen_fits()
{
    return current_layout().scale > 0;
}

bool pixel_screen_show(int colour_depth)
{
    PixelLayout layout = current_layout();
    if (layout.scale == 0) {
        if (pixel_screen.shown) {
            remove_images();
            pixel_screen.shown = false;
            // The images covered the text cells, so the text presenter must redraw all of them.
            present_invalidate(colour_depth);
        }
        return false;
    }
    if (!pixel_screen.shown) {
        // The text cells beneath stay blank while images show.
        werase(stdscr);
        clearok(curscr, TRUE);
        curs_set(0);
        leaveok(stdscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        // The first pixel frame after text sends everything.
        pixels_invalidate();
        pixel_screen.shown = true;
    }
    PixelFrame frame;
    frame.memory = vga.text_memory;
    frame.row_scan = vga_row_scan();
    frame.blink_enabled = vga_blink_enabled();
    frame.blink_shown = blink_shown_in_frame(frame_clock_frames());
    frame.cursor_cell = vga_cursor_visible() ? vga_cursor_cell() : -1;
    frame.cursor_start = vga_cursor_start_line();
    frame.cursor_end = vga_cursor_end_line();
    // Each frame starts from an empty buffer, so old bytes are never sent again.
    output_clear(&pixel_screen.out);
    pixels_frame(pixel_screen.detected.mode, layout, frame, &pixel_screen.out);
    send(pixel_screen.out);
    return true;
}

void pixel_screen_lost()
{
    if (!pixel_screen.shown)
        return;
    remove_images();
    pixel_screen.shown = false;
}

void pixel_screen_finish()
{
    if (pixel_screen.shown)
        remove_images();
    pixel_screen.shown = false;
}

const char *pixel_screen_cleanup_bytes()
{
    // Only kitty images outlive their cells; sixel ones are cleared with the screen.
    return pixel_screen.detected.mode == PixelsKitty ? kitty_delete_all_bytes : "";
}
