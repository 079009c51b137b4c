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
#include <ctime>

#include "screen/font.h"
#include "screen/host.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/print_row.h"
#include "screen/vga.h"
#include "screen/vga_render.h"
#include "screen/window/window_keys.h"

namespace {

constexpr long frame_nanoseconds = 1000000000L / 70;   // the VGA text mode's frame
constexpr long retrace_nanoseconds = 1000000L;          // the retrace's share of a frame
constexpr int key_queue_capacity = 16;                  // like the BIOS buffer: a full queue drops
constexpr int default_scale = 2;                        // when the desktop's size is unknown
constexpr int vsync_probe_frames = 6;                   // presents timed to tell real sync
constexpr int display_attempts = 5;                     // connections tried before giving up
constexpr int display_retry_ms = 100;                   // pause between them
constexpr int credit_rows = 4;                          // rows left on the terminal at the end

struct WindowHost {
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Texture *texture;                    // screen_width x screen_height, XRGB
    unsigned char pixels[screen_pixels];     // colour numbers 0 to 15 of the frame being built
    Uint32 palette[16];                      // the VGA colours as 00RRGGBBh
    bool shown;                              // the window is mapped (after the first mode set)
    bool closed;                             // the user closed the window; keys read as Esc
    bool escape_waiting;                     // after closing: an Esc waits until taken or the next frame
    bool vsync_paced;                        // presents wait for the display's vertical blank
    bool stale;                              // the window needs drawing even if nothing changed
    long frame_number;                       // frames shown since start, drives blink
    timespec next_frame;                     // CLOCK_MONOTONIC start of the next frame
    timespec frame_start;                    // CLOCK_MONOTONIC start of the current frame
    unsigned char shown_memory[window_bytes];   // text memory as last presented
    int shown_row_scan;                      // row scan as last presented, 0 to 15
    bool shown_blink;                        // blink phase as last presented
    int keys[key_queue_capacity];            // keystrokes waiting, oldest at key_head
    int key_head;                            // index of the oldest, 0 to capacity-1
    int key_count;                           // 0 to capacity
};

WindowHost host;

long nanoseconds_between(const timespec &from, const timespec &to)
{
    return (to.tv_sec - from.tv_sec) * 1000000000L + (to.tv_nsec - from.tv_nsec);
}

timespec now()
{
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time;
}

timespec later(timespec time, long nanoseconds)
{
    time.tv_sec += nanoseconds / 1000000000L;
    time.tv_nsec += nanoseconds % 1000000000L;
    if (time.tv_nsec >= 1000000000L) {
        time.tv_nsec -= 1000000000L;
        time.tv_sec++;
    }
    return time;
}

void queue_keystroke(int keystroke)
{
    if (keystroke == 0 || host.closed || host.key_count == key_queue_capacity)
        return;
    host.keys[(host.key_head + host.key_count) % key_queue_capacity] = keystroke;
    host.key_count++;
}

void handle_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // Keys pressed before closing no longer matter: the program ends.
            host.closed = true;
            host.escape_waiting = true;
            host.key_count = 0;
            break;
        case SDL_KEYDOWN:
            queue_keystroke(keystroke_from_key(event.key.keysym.scancode, event.key.keysym.sym,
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
                queue_keystroke(typed[i]);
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

void present()
{
    render_screen(vga.text_memory, vga_row_scan(), host.frame_number, host.pixels);
    void *texels;
    int pitch;
    if (SDL_LockTexture(host.texture, nullptr, &texels, &pitch) == 0) {
        for (int y = 0; y < screen_height; y++) {
            Uint32 *line = reinterpret_cast<Uint32 *>(static_cast<unsigned char *>(texels) + y * pitch);
            const unsigned char *colours = host.pixels + y * screen_width;
            for (int x = 0; x < screen_width; x++)
                line[x] = host.palette[colours[x]];
        }
        SDL_UnlockTexture(host.texture);
    }
    SDL_RenderClear(host.renderer);
    SDL_RenderCopy(host.renderer, host.texture, nullptr, nullptr);
    SDL_RenderPresent(host.renderer);

    std::memcpy(host.shown_memory, vga.text_memory, window_bytes);
    host.shown_row_scan = vga_row_scan();
    host.shown_blink = blink_shown_in_frame(host.frame_number);
    host.stale = false;
}

bool screen_changed()
{
    return host.stale || host.shown_row_scan != vga_row_scan() ||
           host.shown_blink != blink_shown_in_frame(host.frame_number) ||
           std::memcmp(host.shown_memory, vga.text_memory, window_bytes) != 0;
}

// Waits for the start of the next frame: the vertical blank where presents are
// synced to it, otherwise the next tick of a steady 70 Hz clock. Like the
// VGA's retraces, the ticks keep their grid: a tick missed while the program
// was busy is gone, and the wait is for the first one still to come.
void wait_next_frame(bool presented)
{
    timespec time = now();
    if (host.vsync_paced && presented) {
        host.next_frame = later(time, frame_nanoseconds);
    } else {
        long late = nanoseconds_between(host.next_frame, time);
        if (late >= 0) {
            long missed = late / frame_nanoseconds + 1;
            host.next_frame = later(host.next_frame, missed * frame_nanoseconds);
            host.frame_number += missed;   // blink runs on through frames not drawn
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &host.next_frame, nullptr);
        time = host.next_frame;
        host.next_frame = later(host.next_frame, frame_nanoseconds);
    }
    host.frame_start = time;
    host.frame_number++;
}

void show_frame()
{
    bool presented = false;
    if (screen_changed() || host.vsync_paced) {
        present();
        presented = true;
    }
    wait_next_frame(presented);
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
    timespec start = now();
    for (int i = 0; i < vsync_probe_frames; i++)
        present();
    long period = nanoseconds_between(start, now()) / vsync_probe_frames;
    long stated_period = 1000000000L / mode.refresh_rate;
    return period > stated_period * 3 / 4 && period < stated_period * 5 / 4;
}

int window_scale()
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
        return default_scale;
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
    if (host.closed)
        return;
    if (!host.shown) {
        SDL_ShowWindow(host.window);
        SDL_StartTextInput();
        host.shown = true;
        host.vsync_paced = presents_are_synced();
        host.next_frame = now();
    }
    host.stale = true;
}

void host_wait_frame()
{
    handle_events();
    if (host.closed) {
        // One Esc a frame: enough to end any loop, never a flood that a
        // loop emptying the keyboard could not get through.
        host.escape_waiting = true;
        return;
    }
    show_frame();
}

int host_peek_keystroke()
{
    handle_events();
    if (host.closed)
        return host.escape_waiting ? keystroke_escape : -1;
    return host.key_count > 0 ? host.keys[host.key_head] : -1;
}

int host_take_keystroke()
{
    for (;;) {
        handle_events();
        if (host.key_count > 0) {
            int keystroke = host.keys[host.key_head];
            host.key_head = (host.key_head + 1) % key_queue_capacity;
            host.key_count--;
            return keystroke;
        }
        if (host.closed) {
            host.escape_waiting = false;
            return keystroke_escape;
        }
        // The display keeps scanning while the program waits: blink goes on.
        show_frame();
    }
}

// The window always shows the whole screen, so no size notice is needed.
int host_shown_rows() { return screen_rows; }
void host_set_rows_needed(int) {}

bool host_in_retrace()
{
    return nanoseconds_between(host.frame_start, now()) < retrace_nanoseconds;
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
    for (int row = 0; row < credit_rows; row++)
        print_screen_row(vga.text_memory + row * row_bytes);
    std::fflush(stdout);
}
