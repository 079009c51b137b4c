// The scripted host that the tests link in place of a terminal or a window.
#include "screen/test_host/test_host.h"

#include <cstdio>
#include <cstring>

#include "screen/host.h"
#include "screen/keys.h"
#include "screen/vga.h"

// test_host_reset sets this hook back to null, so a test installs it after the reset.
void (*test_host_on_mode_set)();

namespace {

// A peek sees this keystroke only once the retrace count has reached after_retraces; a take
// ignores the count.
struct ScriptedKeystroke {
    int keystroke;        // scan code * 256 + character
    int after_retraces;   // waiting from this retrace count on
};

struct TestHost {
    ScriptedKeystroke script[test_script_capacity];
    int script_length;                 // keystrokes queued
    int script_position;               // next keystroke to deliver
    RecordedFrame frames[test_frame_capacity];
    // Keeps counting past test_frame_capacity; test_host_frame answers null for frames counted but
    // not stored.
    int frame_count;                   // frames presented, may exceed capacity
    int retrace_count;
    int unscripted_reads;
    // Set by host_wait_frame and cleared by host_take_keystroke; the emulated VGA turns it into
    // bit 08h of the input status port.
    bool in_retrace;                   // from a retrace until the next key read
    int shown_rows;                    // what host_shown_rows answers, up to the screen's rows
    int room_columns, room_rows;       // what host_room answers
    int rows_needed;                   // the last set_rows_needed, 0 before any
    char title[256];                   // the last set_title, cut to fit
    char events[test_event_capacity];
    int event_count;                   // letters logged, the last slot stays 0
};

TestHost host;

void log_event(char event)
{
    // Stops one short of capacity so the last byte keeps the zero from the reset and the log stays
    // terminated.
    if (host.event_count < test_event_capacity - 1)
        host.events[host.event_count++] = event;
}

// Snapshots the emulated VGA as the program left it. Once the store is full the frame is counted
// but not copied.
void record_frame(int cause)
{
    if (host.frame_count < test_frame_capacity) {
        RecordedFrame &frame = host.frames[host.frame_count];
        std::memcpy(frame.memory, vga.text_memory, window_bytes);
        frame.row_scan = vga_row_scan();
        frame.cause = cause;
        frame.cursor_visible = vga_cursor_visible();
        frame.cursor_cell = vga_cursor_cell();
        frame.columns = screen_size_columns();
        frame.rows = screen_size_rows();
        frame.blink_enabled = vga_blink_enabled();
    }
    host.frame_count++;
}

}  // namespace

void test_host_reset()
{
    // Zeroing empties the script, frames, log and title; the room and shown rows then go back to
    // 80 by 25.
    std::memset(&host, 0, sizeof host);
    host.shown_rows = screen_rows;
    host.room_columns = screen_columns;
    host.room_rows = screen_rows;
    test_host_on_mode_set = nullptr;
}

void test_host_add_keystroke(int keystroke, int after_retraces)
{
    if (host.script_length < test_script_capacity)
        host.script[host.script_length++] = {keystroke, after_retraces};
}

int test_host_frame_count() { return host.frame_count; }

const RecordedFrame *test_host_frame(int index)
{
    if (index < 0 || index >= host.frame_count || index >= test_frame_capacity)
        return nullptr;
    return &host.frames[index];
}

int test_host_retrace_count() { return host.retrace_count; }
int test_host_unscripted_reads() { return host.unscripted_reads; }
int test_host_keystrokes_left() { return host.script_length - host.script_position; }
const char *test_host_events() { return host.events; }
void test_host_set_shown_rows(int rows) { host.shown_rows = rows; }

void test_host_set_room(int columns, int rows)
{
    host.room_columns = columns;
    host.room_rows = rows;
}
int test_host_rows_needed() { return host.rows_needed; }

bool host_start()
{
    log_event('S');
    return true;
}

void host_mode_set()
{
    log_event('M');
    if (test_host_on_mode_set)
        test_host_on_mode_set();
}

void host_wait_frame()
{
    log_event('R');
    host.retrace_count++;
    host.in_retrace = true;
    record_frame(FrameAtRetrace);
}

int host_peek_keystroke()
{
    if (host.script_position >= host.script_length)
        return no_keystroke;
    const ScriptedKeystroke &next = host.script[host.script_position];
    // For example, a keystroke queued with after_retraces 3 peeks as no_keystroke after two
    // host_wait_frame calls and appears after the third. A peek never advances the script.
    return next.after_retraces <= host.retrace_count ? next.keystroke : no_keystroke;
}

int host_take_keystroke()
{
    log_event('K');
    host.in_retrace = false;
    // The frame is recorded before the script is checked, so even an unscripted read adds a frame
    // and a 'K' event.
    record_frame(FrameBeforeKeyRead);
    if (host.script_position >= host.script_length) {
        host.unscripted_reads++;
        return keystroke_escape;
    }
    return host.script[host.script_position++].keystroke;
}

int host_shown_rows()
{
    // Capped at the screen's rows but not raised; the VGA's shown_rows turns values below 1 into
    // 1.
    return host.shown_rows < screen_size_rows() ? host.shown_rows : screen_size_rows();
}

void host_room(int &columns, int &rows)
{
    columns = host.room_columns;
    rows = host.room_rows;
}
void host_set_rows_needed(int rows) { host.rows_needed = rows; }

void host_set_title(const char *name)
{
    // The "%s" format keeps the name literal, and snprintf cuts it to 255 characters plus the
    // terminator.
    std::snprintf(host.title, sizeof host.title, "%s", name);
}

const char *test_host_title() { return host.title; }

bool host_in_retrace() { return host.in_retrace; }

void host_finish() { log_event('E'); }
