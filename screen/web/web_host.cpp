// The emulated text screen in a web page, pixel for pixel as the VGA draws it,
// at 70 frames a second. Each frame is drawn by the rasteriser into an RGBA
// picture that the page puts on its canvas; each wait hands the browser its
// thread back (Asyncify keeps the program's stack meanwhile), so the page
// stays live while the view runs its loop as it does on every host. Keys come
// from the page's queue, read once a frame.
#include "screen/web/web_host.h"

#include <emscripten.h>

#include <cstring>

#include "art/palette.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "screen/frame_clock.h"
#include "screen/host.h"
#include "screen/key_queue.h"
#include "screen/keys.h"
#include "screen/vga.h"

namespace {

constexpr int nanoseconds_per_millisecond = 1000000;

struct WebHost {
    unsigned char pixels[screen_pixels];          // colour numbers 0 to 15 of the frame being built
    unsigned char rgba[screen_pixels * 4];        // the same as the canvas takes them
    unsigned char palette[16][4];                 // the VGA colours, opaque
    long long origin;                             // the frame grid's start, ns
    long long frame;                              // the frame the last wait ended in
    bool stale;                                   // draw even if nothing changed
    unsigned char shown_memory[(most_screen_rows + 1) * row_bytes];   // text memory as last drawn
    int shown_row_scan;
    bool shown_blink;
    bool shown_blink_enabled;
    PictureFont shown_font;                       // the picture's font as last drawn
    Font font;                                    // its glyphs, when not the VGA's own
    bool own_font;
};

WebHost host;

// The page: the next key it queued (-1 when none), the picture onto its
// canvas, a pause that gives the browser its thread.
EM_JS(int, page_next_key, (), { return Module.quinceNextKey(); });
EM_JS(void, page_show, (const unsigned char *rgba, int width, int height, int stretched),
      { Module.quinceShow(rgba, width, height, stretched); });
EM_ASYNC_JS(void, page_pause, (int milliseconds), { await Module.quincePause(milliseconds); });

void take_page_keys()
{
    for (int key = page_next_key(); key >= 0; key = page_next_key())
        key_queue_add(key);
}

// The font the program set, read when it changed: the VGA's own where its
// file cannot be read.
void take_picture_font()
{
    host.shown_font = vga.font;
    host.own_font = !picture_font_is_vga(vga.font) && load_picture_font(vga.font, false, host.font);
}

const Font &drawing_font()
{
    return host.own_font ? host.font : vga_font;
}

bool blink_shown()
{
    return blink_shown_in_frame(static_cast<long>(host.frame));
}

void present()
{
    if (!same_picture_font(host.shown_font, vga.font))
        take_picture_font();
    const Font &font = drawing_font();
    render_screen_in_font(vga.text_memory, vga_row_scan(),
                          bit_seven_in_frame(vga_blink_enabled(), static_cast<long>(host.frame)), font,
                          host.pixels);
    int width = screen_columns * font.width;
    int count = width * screen_height;
    for (int i = 0; i < count; i++)
        std::memcpy(host.rgba + i * 4, host.palette[host.pixels[i]], 4);
    page_show(host.rgba, width, screen_height, vga.font.stretched ? 1 : 0);

    std::memcpy(host.shown_memory, vga.text_memory, sizeof host.shown_memory);
    host.shown_row_scan = vga_row_scan();
    host.shown_blink = blink_shown();
    host.shown_blink_enabled = vga_blink_enabled();
    host.stale = false;
}

bool screen_changed()
{
    return host.stale || host.shown_row_scan != vga_row_scan() || host.shown_blink != blink_shown() ||
           host.shown_blink_enabled != vga_blink_enabled() || !same_picture_font(host.shown_font, vga.font) ||
           std::memcmp(host.shown_memory, vga.text_memory, sizeof host.shown_memory) != 0;
}

// Draws if need be, then pauses until the next frame of the 70 Hz grid.
void show_frame()
{
    if (screen_changed())
        present();
    long long next = next_frame(host.origin, clock_now(), host.frame);
    long long wait = frame_start(host.origin, next) - clock_now();
    page_pause(wait > 0 ? static_cast<int>((wait + nanoseconds_per_millisecond - 1) / nanoseconds_per_millisecond)
                        : 0);
    host.frame = next;
    take_page_keys();
}

}  // namespace

bool host_start()
{
    for (int colour = 0; colour < 16; colour++) {
        host.palette[colour][0] = vga_palette[colour].red;
        host.palette[colour][1] = vga_palette[colour].green;
        host.palette[colour][2] = vga_palette[colour].blue;
        host.palette[colour][3] = 255;
    }
    host.shown_font = vga.font;
    host.origin = clock_now();
    return load_font(console_font_path);
}

void host_mode_set()
{
    host.stale = true;
}

void host_wait_frame()
{
    show_frame();
}

int host_peek_keystroke()
{
    take_page_keys();
    return key_queue_peek();
}

int host_take_keystroke()
{
    for (;;) {
        take_page_keys();
        if (key_queue_count() > 0)
            return key_queue_take();
        show_frame();
    }
}

// The page always shows the whole screen; a shorter picture font shows more
// rows.
int host_shown_rows()
{
    if (!same_picture_font(host.shown_font, vga.font))
        take_picture_font();
    int rows = screen_height / drawing_font().height;
    return rows > most_screen_rows ? most_screen_rows : rows;
}

// The page shows 80 columns (a wider picture pans) and as many rows as its
// font fits.
void host_room(int &columns, int &rows)
{
    columns = screen_columns;
    rows = host_shown_rows();
}

void host_set_rows_needed(int) {}

bool host_in_retrace()
{
    return in_retrace(host.origin, clock_now());
}

void host_finish() {}

void web_host_redraw()
{
    host.stale = true;
}
