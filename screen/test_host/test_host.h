#pragma once
// A host for tests: keystrokes come from a script, and every frame the program
// presents is recorded with the text memory window and the row scan in effect:
// one at each retrace, and one at each key taken (a real host presents before a
// read that may block). Timing tests count the retrace frames.
#include "screen/screen.h"

constexpr int test_frame_capacity = 4096;     // frames stored; later ones are only counted
constexpr int test_script_capacity = 1024;    // scripted keystrokes
constexpr int test_event_capacity = 8192;     // entries of the event log

enum FrameCause { FrameAtRetrace = 0, FrameBeforeKeyRead = 1 };

struct RecordedFrame {
    unsigned char memory[window_bytes];   // text memory bytes 0 to 4159 (rows of 2 * columns bytes)
    int row_scan;                         // scan lines the picture is moved up, 0 to 15
    int cause;                            // FrameCause
    bool cursor_visible;
    int cursor_cell;                      // row * 80 + column of the cursor
    bool blink_enabled;                   // attribute bit 7 blinks; else bright backgrounds
    int columns, rows;                    // the screen's size
};

// Clears the script, the frames and the log.
void test_host_reset();
// Queues a keystroke (scan code * 256 + character). It waits from the moment
// `after_retraces` retraces have passed since the reset; a blocking read takes
// it at once whatever that count, as time passes while the program waits.
void test_host_add_keystroke(int keystroke, int after_retraces = 0);

int test_host_frame_count();                      // frames presented, stored or not
const RecordedFrame *test_host_frame(int index);  // null past the stored frames
int test_host_retrace_count();
// Blocking reads made after the script ran out; each was answered with Esc so
// that a loop under test always ends.
int test_host_unscripted_reads();
// Scripted keystrokes not yet taken.
int test_host_keystrokes_left();

// The rows the host shows from now on (25 after a reset), as a terminal of
// that height would.
void test_host_set_shown_rows(int rows);
// The screen size the host has room for from now on (80 by 25 after a
// reset), as a terminal of that size would.
void test_host_set_room(int columns, int rows);
// The rows the program last said it needs (set_rows_needed); 0 before any.
int test_host_rows_needed();
// The name the program last gave set_title; empty before any.
const char *test_host_title();

// One letter per host call in order: 'S' start, 'M' mode set, 'R' retrace,
// 'K' key taken, 'E' finish. Zero-terminated.
const char *test_host_events();
// Called inside host_mode_set when set, so a test can look at the program's
// state at that moment.
extern void (*test_host_on_mode_set)();
