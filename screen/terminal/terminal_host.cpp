// The terminal host: the emulated text screen shown in the user's terminal
// through ncursesw, keys read from it, frames paced by the frame clock.
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <curses.h>

#include "art/picture_look.h"
#include "screen/credits.h"
#include "screen/frame_clock.h"
#include "screen/host.h"
#include "screen/key_queue.h"
#include "screen/terminal/cell_colour.h"
#include "screen/terminal/pixel_screen.h"
#include "screen/terminal/present.h"
#include "screen/terminal/terminal_check.h"
#include "screen/terminal/terminal_keys.h"
#include "screen/terminal/terminal_signals.h"
#include "screen/vga.h"

namespace {

// The largest terminal the library is let take on: every cell costs it memory
// in several copies of the screen, and a terminal may claim 65,535 by 65,535.
// A larger one shows a notice until it is made smaller.
constexpr int largest_rows = 500;
constexpr int largest_columns = 1000;
constexpr int notice_bytes = 96;

struct TerminalHost {
    SCREEN *screen;       // the ncurses screen, null until the first mode set
    int colour_depth;     // ColourDepth of the terminal
    termios saved_mode;   // terminal mode from before the take-over
    char too_large[notice_bytes];   // the notice shown instead of the screen, empty if none
    int look_loads;       // vga.look_loads the colours were last chosen for
    bool frame_shown;     // a frame has been presented since the take-over
};

TerminalHost terminal;

bool utf8_locale()
{
    const char *codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

bool capability_present(const char *name)
{
    char *sequence = tigetstr(name);
    return sequence != nullptr && sequence != reinterpret_cast<char *>(-1);
}

void send_capability(const char *name)
{
    if (capability_present(name))
        putp(tigetstr(name));
}

// The terminal's size as the library may take it on; the notice is set when
// it had to be cut down to that. False when the terminal does not say.
bool bounded_size(int &rows, int &columns)
{
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    terminal.too_large[0] = 0;
    if (size.ws_row > largest_rows || size.ws_col > largest_columns)
        std::snprintf(terminal.too_large, sizeof terminal.too_large,
                      "quince: the terminal is too large (%d by %d); at most %d by %d", size.ws_col,
                      size.ws_row, largest_columns, largest_rows);
    rows = size.ws_row < largest_rows ? size.ws_row : largest_rows;
    columns = size.ws_col < largest_columns ? size.ws_col : largest_columns;
    return true;
}

// After a window change: the library takes on the new size, within bounds.
void take_size()
{
    int rows = 0;
    int columns = 0;
    if (bounded_size(rows, columns) && (rows != LINES || columns != COLS))
        resize_term(rows, columns);
}

void take_over()
{
    tcgetattr(STDIN_FILENO, &terminal.saved_mode);
    signals_claim();
    pixel_screen_start();
    signals_also_restore(pixel_screen_cleanup_bytes());
    // The library sizes its screen from the terminal when it starts; a size
    // in the environment comes first, so a huge terminal is cut down there.
    int rows = 0;
    int columns = 0;
    if (bounded_size(rows, columns) && terminal.too_large[0] != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", rows);
        setenv("LINES", number, 1);
        std::snprintf(number, sizeof number, "%d", columns);
        setenv("COLUMNS", number, 1);
    }
    terminal.screen = newterm(terminal_type(), stdout, stdin);
    if (terminal.screen == nullptr) {
        std::fputs("quince: the terminal cannot be set up for full-screen use\n", stderr);
        std::exit(1);
    }
    keys_setup(STDIN_FILENO);
    // A frame goes out whole: the library is not to stop drawing, and flush
    // what it has, each time it looks for keys waiting.
    typeahead(-1);
    idlok(stdscr, TRUE);      // whole rows that moved are scrolled by the terminal
    scrollok(stdscr, FALSE);
    terminal.colour_depth = terminal_colour_depth();
    colour_pairs_setup(terminal.colour_depth);
    signals_prepare(terminal.saved_mode);
    signals_arm();
    frame_clock_start();
    terminal.frame_shown = false;
}

// The 16 colours the attributes stand for now: a picture's own while the
// program shows it, else the VGA's.
const Rgb *shown_palette()
{
    return vga.own_look && picture_look.has_palette ? picture_look.palette : vga_palette;
}

// A picture with its own colours, or back from one: the pairs and looks are
// chosen again and every cell drawn anew.
void take_picture_look()
{
    if (terminal.look_loads == vga.look_loads)
        return;
    terminal.look_loads = vga.look_loads;
    colour_pairs_setup(terminal.colour_depth, shown_palette());
    present_invalidate(terminal.colour_depth, shown_palette());
}

// After a resize or a suspension the terminal holds nothing reliable of
// ours: the next present draws everything. True when that is so.
bool screen_lost(bool resized)
{
    bool resumed = signals_take_resumed();
    resized = signals_take_resized() || resized;
    if (resized) {
        take_size();
        signals_resized();
    }
    if (!resized && !resumed)
        return false;
    pixel_screen_lost();
    present_invalidate(terminal.colour_depth, shown_palette());
    return true;
}

void show_screen()
{
    if (pixel_screen_show(terminal.colour_depth))
        return;
    if (terminal.too_large[0] != 0) {
        present_notice(terminal.too_large);
        return;
    }
    take_picture_look();
    present_set_character_map(vga.font.face.map);
    present_frame(vga.text_memory, vga_row_scan(), vga_blink_enabled(), vga_cursor_visible(), vga_cursor_cell(),
                  screen_size_columns(), screen_size_rows());
}

void present()
{
    screen_lost(false);
    show_screen();
    // Stopped and continued while drawing: the terminal holds part of a frame.
    while (screen_lost(false))
        show_screen();
}

void read_keys(bool wait)
{
    // A blocking read also ends for a resize or a continuation after Ctrl+Z:
    // the screen is shown anew at once, not at the next frame or key.
    if (screen_lost(keys_read(wait)))
        show_screen();
}

// While a notice stands in place of the screen, keys are dropped: the user
// cannot see what they would act on (End then Enter would open a file
// nobody saw). Once nobody can type, the queue's Esc still ends the program.
void drop_keys_unseen()
{
    if (!present_notice_shown() || key_queue_gone())
        return;
    while (key_queue_count() > 0)
        key_queue_take();
}

}  // namespace

bool host_start()
{
    // Glyphs of code page 437 need Unicode: keep the user's locale if it is
    // UTF-8, else take the C library's UTF-8 locale.
    std::setlocale(LC_CTYPE, "");
    if (!utf8_locale())
        std::setlocale(LC_CTYPE, "C.UTF-8");
    const char *problem = terminal_problem();
    if (problem != nullptr) {
        std::fprintf(stderr, "%s\n", problem);
        return false;
    }
    return true;
}

void host_mode_set()
{
    if (terminal.screen == nullptr)
        take_over();
    present_invalidate(terminal.colour_depth, shown_palette());
    present();
}

void host_wait_frame()
{
    // The first frame is shown as soon as it is ready, not at the next tick;
    // the frame grid starts after it.
    if (!terminal.frame_shown) {
        terminal.frame_shown = true;
        key_queue_next_frame();
        present();
        frame_clock_start();
        return;
    }
    // Keys (and resizes) are read when the program looks for them, once a
    // frame in the view; the wait itself only sleeps and presents.
    frame_clock_wait();
    key_queue_next_frame();
    present();
}

int host_peek_keystroke()
{
    read_keys(false);
    drop_keys_unseen();
    return key_queue_peek();
}

int host_take_keystroke()
{
    present();
    for (;;) {
        while (key_queue_count() == 0 && !key_queue_gone())
            read_keys(true);
        drop_keys_unseen();
        if (key_queue_count() > 0 || key_queue_gone())
            return key_queue_take();
    }
}

int host_shown_rows()
{
    if (terminal.screen == nullptr)
        return screen_rows;
    if (pixel_screen_fits())
        return screen_rows;
    return place_picture(LINES, COLS, screen_size_columns(), screen_size_rows()).rows;
}

// The pixel mode draws the VGA's 80 by 25 (wider pictures pan in it); text
// cells take the whole terminal.
void host_room(int &columns, int &rows)
{
    if (terminal.screen == nullptr || pixel_screen_fits()) {
        columns = screen_columns;
        rows = screen_rows;
        return;
    }
    columns = COLS;
    rows = LINES;
}

// Cells move whole; a sideways glide would only delay each step.
bool host_pans_by_pixels()
{
    return false;
}

void host_set_rows_needed(int rows)
{
    present_set_rows_needed(rows);
}

// A terminal's title is set by a control sequence that would carry the
// name's bytes: none is sent.
void host_set_title(const char *) {}

bool host_in_retrace()
{
    return frame_clock_in_retrace();
}

void host_finish()
{
    if (terminal.screen == nullptr)
        return;
    pixel_screen_finish();
    signals_disarm();
    endwin();
    // Without an alternate screen the user's screen is lost already: clear
    // ours too, so that the credits stand in the top-left corner as on the
    // program's last screen.
    if (!capability_present("rmcup"))
        send_capability("clear");
    // endwin shows the cursor on most terminals; say it once more, since a
    // shell without a cursor is unusable.
    send_capability("cnorm");
    std::fflush(stdout);
    print_credits();
    delscreen(terminal.screen);
    terminal.screen = nullptr;
    // Said once the screen is back, where the user sees it.
    if (const char *warning = terminal_warning())
        std::fprintf(stderr, "%s\n", warning);
}
