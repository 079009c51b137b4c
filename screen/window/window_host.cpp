// The emulated text screen in a window, pixel for pixel as the VGA draws it,
// at 70 frames a second. The window stays hidden until the program sets the
// mode, so the first directory is read with the desktop untouched; closing it
// answers every later key read with Esc, which ends the view and the panel
// through their own exits: one Esc waits in each frame, and a blocking read
// never waits.
#include "screen/window/window_host.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/palette.h"
#include "art/cell_colours.h"
#include "art/picture_look.h"
#include "pixels/font.h"
#include "pixels/picture_glyphs.h"
#include "pixels/picture_render.h"
#include "pixels/vga_render.h"
#include "screen/credits.h"
#include "screen/frame_clock.h"
#include "screen/host.h"
#include "screen/key_queue.h"
#include "screen/keys.h"
#include "screen/vga.h"
#include "screen/window/window_keys.h"

namespace {

constexpr int default_scale = 2;          // when the desktop's size is unknown
constexpr int vsync_probe_frames = 6;     // presents timed to tell real sync
constexpr int display_attempts = 5;       // connections tried before giving up
constexpr int display_retry_ms = 100;     // pause between them
// The widest window in cells: one column is kept for a sideways glide's
// incoming column, which the screen holds past the room.
constexpr int widest_window_columns = largest_screen_columns - 1;
constexpr int widest_line_pixels = largest_screen_columns * cell_width;

struct WindowHost {
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Texture *texture;                    // texture_width x screen_height, XRGB
    int texture_width;
    unsigned char pixels[widest_line_pixels * screen_height];   // colour numbers of the frame being built
    int display_width, display_height;       // the desktop's usable pixels; 0 when unknown
    int window_columns;                      // the cells across the window was last sized for
    bool logical_stale;                      // the font changed: the logical size follows its cell
    Uint32 palette[picture_colour_limit];    // the VGA colours (or the picture's) as 00RRGGBBh,
                                             // then the picture's colours beyond them
    bool shown;                              // the window is mapped (after the first mode set)
    bool vsync_paced;                        // presents wait for the display's vertical blank
    bool stale;                              // the window needs drawing even if nothing changed
    unsigned char shown_memory[(most_screen_rows + 1) * 2 * largest_screen_columns];   // text memory as last presented
    int shown_columns;                       // the screen's columns as last presented
    int shown_pan;                           // pixel panning as last presented
    int shown_row_scan;                      // row scan as last presented, 0 to 15
    bool shown_blink;                        // blink phase as last presented
    int shown_cursor;                        // cursor cell as last drawn, -1 when not drawn
    bool shown_blink_enabled;                // bit 7 blinked (else bright backgrounds) as last presented
    PictureFont shown_font;                  // the picture's font as last presented
    Font font;                               // its glyphs, when it is not the VGA's own 9x16 set
    bool own_font;                           // draw with `font` (else vga_font)
    Font high_half;                          // a 512-character font's second half, when `has_high_half`
    bool has_high_half;
    int shown_look_loads;                    // vga.look_loads when the look was last taken
    bool stretched;                          // shown as a 4:3 CRT showed it
};

WindowHost host;

// F11 and Alt+Enter: full screen (the desktop's size, no mode change) and
// back to the window.
void switch_full_screen()
{
    bool full = (SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(host.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    host.stale = true;
}

void handle_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // Keys pressed before closing no longer matter: the program ends.
            key_queue_input_gone();
            break;
        case SDL_KEYDOWN:
            if (is_full_screen_key(event.key.keysym.scancode, event.key.keysym.mod)) {
                switch_full_screen();
                break;
            }
            key_queue_add(keystroke_from_key(event.key.keysym.scancode, event.key.keysym.sym,
                                             event.key.keysym.mod));
            break;
        case SDL_TEXTINPUT: {
            // Alt with a key is no character the program knows (AltGr is
            // not Alt: it types characters).
            if (SDL_GetModState() & KMOD_ALT)
                break;
            int typed[SDL_TEXTINPUTEVENT_TEXT_SIZE];
            int count = keystrokes_from_text(event.text.text, typed, SDL_TEXTINPUTEVENT_TEXT_SIZE);
            for (int i = 0; i < count; i++)
                key_queue_add(typed[i]);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                host.stale = true;
            break;
        default:
            break;
        }
    }
}

// The font the program set, read when it changed: the VGA's own where its
// files cannot be read. Its cell decides the screen's width and rows; the
// picture is stretched to 4:3 in the presentation, not in the glyphs.
void take_picture_font()
{
    const PictureFont &picture = vga.font;
    // The picture's own palette and glyphs, where it brings them.
    const Font *own = vga.own_look ? picture_own_font(8) : nullptr;
    host.has_high_half = false;
    if (own != nullptr) {
        host.font = *own;
        if (const Font *high = high_half_of(*own)) {
            host.high_half = *high;
            host.has_high_half = true;
        }
    }
    host.own_font = own != nullptr || (!picture_font_is_vga(picture) && load_picture_font(picture, false, host.font));
    for (int colour = 0; colour < picture_colour_limit; colour++) {
        Rgb rgb = vga.own_look ? picture_table_colour(colour) : vga_palette[colour & 15];
        host.palette[colour] = static_cast<Uint32>(rgb.red) << 16 | rgb.green << 8 | rgb.blue;
    }
    host.shown_look_loads = vga.look_loads;
    host.stretched = picture.stretched;
    host.shown_font = picture;
    host.logical_stale = true;
}

const Font &shown_font()
{
    return host.own_font ? host.font : vga_font;
}

// The cells across that the display holds at scale 1 (80 when its size is
// unknown): the most a wide picture is shown.
int room_columns()
{
    int columns = host.display_width / shown_font().width;
    if (columns < screen_columns)
        return screen_columns;
    return columns > widest_window_columns ? widest_window_columns : columns;
}

// The screen's cells the window shows across: its room, or fewer.
int window_columns()
{
    int columns = screen_size_columns();
    return columns < room_columns() ? columns : room_columns();
}

// The window, its logical size and its texture for `columns` cells across:
// as wide as they are, at the largest whole scale the display holds (the
// 80-column screen keeps the scale it opened at), centred again.
void fit_window(int columns)
{
    if (columns == host.window_columns && !host.logical_stale)
        return;
    const Font &font = shown_font();
    int width = columns * font.width;
    // 4:3 is the 80-column screen's shape; a wider one keeps its height.
    int height = host.stretched ? screen_columns * font.width * 3 / 4 : screen_height;
    SDL_RenderSetLogicalSize(host.renderer, width, height);
    // Whole multiples only where every pixel stays square.
    SDL_RenderSetIntegerScale(host.renderer, host.stretched ? SDL_FALSE : SDL_TRUE);
    if (width > host.texture_width) {
        SDL_DestroyTexture(host.texture);
        host.texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width,
                                         screen_height);
        host.texture_width = host.texture != nullptr ? width : 0;
    }
    // A font change alone keeps the window as the user sees it.
    if (columns != host.window_columns && host.display_width > 0) {
        int scale = host.display_width / (columns * cell_width);
        if (host.display_height / screen_height < scale)
            scale = host.display_height / screen_height;
        scale = scale < 1 ? 1 : scale;
        SDL_SetWindowSize(host.window, columns * cell_width * scale, screen_height * scale);
        SDL_SetWindowPosition(host.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    host.window_columns = columns;
    host.logical_stale = false;
}

// The text memory (rows of `columns` cells) in `font`: `shown` cells across
// moved left by the pixel panning (ninths of a cell), as many rows as fit
// the screen's scan lines moved up by the row scan (sixteenths of a row, as
// the view glides), the row below the last filling the bottom; the cells'
// own colours where the view put them beside the text, a 512-character
// font's second half where the picture brings one. The VGA's own font draws
// the cursor too.
void render_window(const Font &font, int columns, int shown, unsigned char *pixels)
{
    bool own_colours = vga.own_look && vga.colours_shown;
    const Font *high_half = host.has_high_half && host.own_font ? &host.high_half : nullptr;
    long frame = frame_clock_frames();
    BitSeven bit_seven = !vga_blink_enabled()           ? BitSevenBackground
                         : blink_shown_in_frame(frame) ? BitSevenBlinkShown
                                                       : BitSevenBlinkHidden;
    int rows = screen_height / font.height;
    int scan = vga_row_scan() * font.height / cell_height;
    int width = shown * font.width;
    int pan = vga_pixel_pan() * font.width / cell_width;
    if (pan > columns * font.width - width)
        pan = columns * font.width - width;
    int stride = 2 * columns;
    static const unsigned char blank_row[2 * largest_screen_columns] = {};
    static unsigned char line_pixels[widest_line_pixels];
    for (int y = 0; y < screen_height; y++) {
        int line = y + scan;
        int row = line / font.height;
        const unsigned char *cells = row <= rows ? vga.text_memory + row * stride : blank_row;
        const unsigned char *colours = own_colours && row <= rows ? vga.colour_memory + row * stride : nullptr;
        render_picture_scan_line(cells, colours, columns, font, high_half, line % font.height, bit_seven,
                                 line_pixels);
        std::memcpy(pixels + y * width, line_pixels + pan, static_cast<size_t>(width));
    }
    int cell = vga_cursor_cell();
    if (&font != &vga_font || !vga_cursor_visible() || !cursor_shown_in_frame(frame) || cell >= columns * rows)
        return;
    int row = cell / columns;
    int left = cell % columns * font.width - pan;
    unsigned char foreground = vga.text_memory[row * stride + cell % columns * 2 + 1] & 0x0F;
    for (int line = vga_cursor_start_line(); line <= vga_cursor_end_line() && line < font.height; line++) {
        int y = row * font.height + line - scan;
        for (int x = left; x < left + font.width && y >= 0 && y < screen_height; x++)
            if (x >= 0 && x < width)
                pixels[y * width + x] = foreground;
    }
}

// Text memory bytes a frame reads: the rows shown and the one below.
size_t window_memory_bytes()
{
    int rows = screen_height / shown_font().height;
    if (rows > most_screen_rows)
        rows = most_screen_rows;
    return static_cast<size_t>(rows + 1) * 2 * screen_size_columns();
}

// The cell the cursor is drawn on in this frame, or -1.
int shown_cursor()
{
    return vga_cursor_visible() && cursor_shown_in_frame(frame_clock_frames()) ? vga_cursor_cell() : -1;
}

void present()
{
    if (!same_picture_font(host.shown_font, vga.font) || host.shown_look_loads != vga.look_loads)
        take_picture_font();
    int columns = screen_size_columns();
    int shown = window_columns();
    fit_window(shown);
    int width = shown * shown_font().width;
    bool own_colours = vga.own_look && vga.colours_shown;
    if (host.own_font || own_colours || columns != screen_columns || shown != screen_columns ||
        vga_pixel_pan() != 0) {
        render_window(shown_font(), columns, shown, host.pixels);
    } else {
        render_screen(vga.text_memory, vga_row_scan(), vga_blink_enabled(), frame_clock_frames(), host.pixels);
        if (vga_cursor_visible())
            render_cursor(vga.text_memory, vga_cursor_cell(), vga_cursor_start_line(), vga_cursor_end_line(),
                          vga_row_scan(), frame_clock_frames(), host.pixels);
    }
    void *texels;
    int pitch;
    if (SDL_LockTexture(host.texture, nullptr, &texels, &pitch) == 0) {
        for (int y = 0; y < screen_height; y++) {
            Uint32 *line = reinterpret_cast<Uint32 *>(static_cast<unsigned char *>(texels) + y * pitch);
            const unsigned char *colours = host.pixels + y * width;
            for (int x = 0; x < width; x++)
                line[x] = host.palette[colours[x]];
        }
        SDL_UnlockTexture(host.texture);
    }
    SDL_RenderClear(host.renderer);
    SDL_Rect source = {0, 0, width, screen_height};
    SDL_Rect target = {0, 0, width, host.stretched ? screen_columns * shown_font().width * 3 / 4 : screen_height};
    SDL_RenderCopy(host.renderer, host.texture, &source, &target);
    SDL_RenderPresent(host.renderer);

    std::memcpy(host.shown_memory, vga.text_memory, window_memory_bytes());
    host.shown_columns = columns;
    host.shown_pan = vga_pixel_pan();
    host.shown_row_scan = vga_row_scan();
    host.shown_blink = blink_shown_in_frame(frame_clock_frames());
    host.shown_cursor = shown_cursor();
    host.shown_blink_enabled = vga_blink_enabled();
    host.stale = false;
}

bool screen_changed()
{
    return host.stale || host.shown_row_scan != vga_row_scan() ||
           host.shown_blink != blink_shown_in_frame(frame_clock_frames()) || host.shown_cursor != shown_cursor() ||
           host.shown_blink_enabled != vga_blink_enabled() || !same_picture_font(host.shown_font, vga.font) ||
           host.shown_columns != screen_size_columns() || host.shown_pan != vga_pixel_pan() ||
           host.shown_look_loads != vga.look_loads ||
           std::memcmp(host.shown_memory, vga.text_memory, window_memory_bytes()) != 0;
}

// Presents if need be and waits for the start of the next frame: the
// vertical blank where presents are synced to it (the present itself waited
// for it), otherwise the next frame of the frame clock.
void show_frame()
{
    if (host.vsync_paced) {
        present();
        frame_clock_sync();
    } else {
        if (screen_changed())
            present();
        frame_clock_wait();
    }
    key_queue_next_frame();
}

// Whether presents really wait for the display's vertical blank: they must
// come at its stated rate. Some drivers accept the request and return at once,
// and a slow present is no sync either.
bool presents_are_synced()
{
    SDL_RendererInfo info;
    SDL_DisplayMode mode;
    if (SDL_GetRendererInfo(host.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC) ||
        SDL_GetWindowDisplayMode(host.window, &mode) != 0 || mode.refresh_rate <= 0)
        return false;
    present();
    long long start = clock_now();
    for (int i = 0; i < vsync_probe_frames; i++)
        present();
    long long period = (clock_now() - start) / vsync_probe_frames;
    long long stated_period = nanoseconds_per_second / mode.refresh_rate;
    return period > stated_period * 3 / 4 && period < stated_period * 5 / 4;
}

int window_scale()
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
        return default_scale;
    host.display_width = desktop.w;
    host.display_height = desktop.h;
    int scale = desktop.w / screen_width;
    if (desktop.h / screen_height < scale)
        scale = desktop.h / screen_height;
    return scale < 1 ? 1 : scale;
}

bool open_window()
{
    int scale = window_scale();
    host.window = SDL_CreateWindow("quince", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screen_width * scale, screen_height * scale,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (host.window == nullptr)
        return false;
    // A display that states no refresh rate (Xvfb) has no vertical blank to
    // follow; its drivers may still hold presents to 60 a second, so ask for
    // sync only where a rate is given.
    SDL_DisplayMode mode;
    bool has_refresh = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
    host.renderer = SDL_CreateRenderer(host.window, -1, has_refresh ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (host.renderer == nullptr)
        host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_SOFTWARE);
    if (host.renderer == nullptr)
        return false;
    // Whole multiples of the 720 by 400 screen only, every pixel a sharp square,
    // in the display's own pixels where it scales windows up (high DPI).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(host.renderer, screen_width, screen_height);
    SDL_RenderSetIntegerScale(host.renderer, SDL_TRUE);
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    host.texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     screen_width, screen_height);
    host.texture_width = screen_width;
    host.window_columns = screen_columns;
    return host.texture != nullptr;
}

// A driver that shows something: SDL's offscreen and dummy drivers would run
// the program unseen where there is no display.
bool start_display_driver()
{
    for (int index = 0; index < SDL_GetNumVideoDrivers(); index++) {
        const char *name = SDL_GetVideoDriver(index);
        if (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
            std::strcmp(name, "evdev") == 0)
            continue;
        // Without a runtime directory there is no Wayland session, and the
        // attempt would print a complaint of its own.
        if (std::strcmp(name, "wayland") == 0 && std::getenv("XDG_RUNTIME_DIR") == nullptr)
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool start_window(const char *font_path)
{
    if (!load_font(font_path)) {
        std::fprintf(stderr, "quince-vga: cannot read the VGA font %s (Debian package %s)\n",
                     font_path, console_font_package);
        return false;
    }
    // A busy X server refuses a connection now and then (EAGAIN): try again
    // a few times before telling the user there is no display.
    bool started = start_display_driver();
    for (int attempt = 1; attempt < display_attempts && !started; attempt++) {
        SDL_Delay(display_retry_ms);
        started = start_display_driver();
    }
    if (!started) {
        std::fprintf(stderr, "quince-vga: no display available (needs an X11 or Wayland session)\n");
        SDL_Quit();
        return false;
    }
    if (!open_window()) {
        std::fprintf(stderr, "quince-vga: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    for (int colour = 0; colour < 16; colour++)
        host.palette[colour] = static_cast<Uint32>(vga_palette[colour].red) << 16 |
                               vga_palette[colour].green << 8 | vga_palette[colour].blue;
    host.shown_font = vga.font;
    return true;
}

void present_screen()
{
    present();
}

bool host_start()
{
    return start_window(console_font_path);
}

void host_mode_set()
{
    if (key_queue_gone())
        return;
    if (!host.shown) {
        SDL_ShowWindow(host.window);
        SDL_StartTextInput();
        host.shown = true;
        host.vsync_paced = presents_are_synced();
        frame_clock_start();
    }
    host.stale = true;
}

void host_wait_frame()
{
    handle_events();
    if (key_queue_gone()) {
        // Closed: the program winds down at once, one Esc waiting each frame.
        key_queue_next_frame();
        return;
    }
    show_frame();
}

int host_peek_keystroke()
{
    handle_events();
    return key_queue_peek();
}

int host_take_keystroke()
{
    for (;;) {
        handle_events();
        if (key_queue_count() > 0 || key_queue_gone())
            return key_queue_take();
        // The display keeps scanning while the program waits: blink goes on.
        show_frame();
    }
}

// The window always shows the whole screen, so no size notice is needed; a
// picture font shorter than the VGA's shows more rows.
int host_shown_rows()
{
    if (!same_picture_font(host.shown_font, vga.font) || host.shown_look_loads != vga.look_loads)
        take_picture_font();
    const Font &font = host.own_font ? host.font : vga_font;
    int rows = screen_height / font.height;
    return rows > most_screen_rows ? most_screen_rows : rows;
}

// The window shows as many columns as the display holds and as many rows
// as its font fits.
void host_room(int &columns, int &rows)
{
    rows = host_shown_rows();
    columns = room_columns();
}

bool host_pans_by_pixels()
{
    return true;
}
void host_set_rows_needed(int) {}

void host_set_title(const char *name)
{
    if (host.window == nullptr)
        return;
    char title[window_title_bytes];
    window_title(name, title, sizeof title);
    SDL_SetWindowTitle(host.window, title);
}

bool host_in_retrace()
{
    return frame_clock_in_retrace();
}

void host_finish()
{
    if (host.texture != nullptr)
        SDL_DestroyTexture(host.texture);
    if (host.renderer != nullptr)
        SDL_DestroyRenderer(host.renderer);
    if (host.window != nullptr)
        SDL_DestroyWindow(host.window);
    SDL_Quit();
    // The window is gone; the credit lines stay on the terminal.
    print_credits();
}
