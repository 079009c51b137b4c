// Only async-signal-safe calls in the handlers: write(2), poll, fcntl,
// tcflow, tcsetattr, tcgetpgrp, getpgrp, sigaction, sigprocmask, signal,
// raise. The bytes are gathered before any signal can arrive, and nothing in
// a handler waits for long: a fatal signal must always end the program.
#include "screen/terminal/terminal_signals.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int sequence_capacity = 512;   // bytes of prepared sequences per set
// A terminal that takes none of our bytes for this long, this many times
// over, is given up on: the program ends without them.
constexpr int send_wait_ms = 100;
constexpr int send_waits = 5;

const int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                             SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct Sequences {
    char bytes[sequence_capacity];   // terminal sequences, zero-terminated
    int length;                      // bytes in use, 0 to capacity - 1
};

struct SignalState {
    // Two sets of restoring bytes, so that a new one (after a resize) is
    // complete before a handler may use it.
    Sequences restore[2];
    volatile sig_atomic_t active;   // which restoring set the handlers send, 0 or 1
    Sequences resume;               // bytes taking the terminal back after a suspension
    termios saved;                  // the terminal mode from before the take-over
    termios program;                // the terminal mode the program runs in
    volatile sig_atomic_t armed;    // 1 while the terminal is ours to restore
    volatile sig_atomic_t resumed;  // 1 from a continuation until the program redraws
    volatile sig_atomic_t resized;  // 1 from a window change until the program takes the size
    int wake[2];                    // pipe: a byte for every window change, so a wait sees it
    const char *also_restore;       // sent first when giving the terminal back; null for nothing
};

SignalState state;

void append(Sequences &sequences, const char *sequence)
{
    if (sequence == nullptr || sequence == reinterpret_cast<char *>(-1))
        return;
    int length = static_cast<int>(std::strlen(sequence));
    if (sequences.length + length >= sequence_capacity)
        return;
    std::memcpy(sequences.bytes + sequences.length, sequence, length);
    sequences.length += length;
    sequences.bytes[sequences.length] = 0;
}

// Whether our process group is the terminal's foreground: only then may we
// set its mode or flow without being stopped (SIGTTOU) for trying.
bool terminal_is_ours()
{
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Sends prepared bytes without blocking: output the user stopped (Ctrl+S) is
// started again first, and a terminal that takes nothing for a while is
// given up on.
void send(const Sequences &sequences)
{
    // TCOON alone undoes only a TCOOFF; after one it starts the output
    // whatever stopped it, Ctrl+S included.
    tcflow(STDOUT_FILENO, TCOOFF);
    tcflow(STDOUT_FILENO, TCOON);
    int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    const char *bytes = sequences.bytes;
    int left = sequences.length;
    int waits = 0;
    while (left > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, left);
        if (written > 0) {
            bytes += written;
            left -= static_cast<int>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && waits < send_waits) {
            waits++;
            pollfd output = {STDOUT_FILENO, POLLOUT, 0};
            poll(&output, 1, send_wait_ms);
        } else {
            break;
        }
    }
    // The open file is shared with the shell, which expects it to block.
    if (flags >= 0)
        fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The terminal as the user had it: TCSANOW, since waiting for our output to
// drain could wait for ever while that output is stopped.
void give_terminal_back()
{
    send(state.restore[state.active]);
    tcsetattr(STDIN_FILENO, TCSANOW, &state.saved);
}

void restore_and_reraise(int signal_number)
{
    int saved_errno = errno;
    if (state.armed && terminal_is_ours()) {
        state.armed = 0;
        give_terminal_back();
    }
    errno = saved_errno;
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void install(int signal_number, void (*handler)(int))
{
    // A signal the shell told us to ignore (a background job's Ctrl+C) stays ignored.
    struct sigaction previous;
    if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// Ctrl+Z: give the terminal back, stop, and on continuing take it again.
void suspend(int signal_number)
{
    int saved_errno = errno;
    bool running = state.armed != 0;   // full screen when the stop came
    // While stopped the terminal is the shell's: a signal then (kill %1
    // sends SIGTERM and SIGCONT) must end us without touching it.
    state.armed = 0;
    if (running && terminal_is_ours())
        give_terminal_back();
    signal(signal_number, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal_number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal_number);   // the process stops here until it is continued
    install(signal_number, suspend);
    if (running) {
        // Continued in the background (bg), setting the mode stops us
        // (SIGTTOU) until the shell hands us the terminal (fg).
        tcsetattr(STDIN_FILENO, TCSANOW, &state.program);
        if (terminal_is_ours()) {
            send(state.resume);
            state.armed = 1;
            state.resumed = 1;
            // A key read blocked in the terminal library ends on a window
            // change, and the program then redraws at once.
            raise(SIGWINCH);
        }
    }
    errno = saved_errno;
}

// The terminal changed size: noted for the program, which takes the new size
// itself. A key read waiting meanwhile ends (no SA_RESTART), so it is at once.
void window_changed(int)
{
    int saved_errno = errno;
    state.resized = 1;
    // A change that comes just before the key read starts to wait would
    // interrupt nothing; the byte ends that wait instead. A full pipe
    // already holds a wake-up.
    if (state.wake[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(state.wake[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

}  // namespace

void signals_prepare(const termios &saved)
{
    state.saved = saved;
    state.resume.length = 0;
    state.resume.bytes[0] = 0;
    // Alternate screen, keypad mode, no cursor: as the program runs.
    append(state.resume, tigetstr("smcup"));
    append(state.resume, tigetstr("smkx"));
    append(state.resume, tigetstr("civis"));
    signals_resized();
}

void signals_resized()
{
    Sequences &restore = state.restore[1 - state.active];
    restore.length = 0;
    restore.bytes[0] = 0;
    append(restore, state.also_restore);
    // Plain attributes, default colours, the whole screen as scrolling region
    // (a scroll may have been under way), keypad back to normal, cursor
    // shown, normal screen.
    append(restore, tigetstr("sgr0"));
    append(restore, tigetstr("op"));
    char *region = tigetstr("csr");
    if (region != nullptr && region != reinterpret_cast<char *>(-1))
        append(restore, tiparm(region, 0, LINES - 1));
    append(restore, tigetstr("rmkx"));
    append(restore, tigetstr("cnorm"));
    append(restore, tigetstr("rmcup"));
    state.active = 1 - state.active;
}

void signals_also_restore(const char *bytes)
{
    state.also_restore = bytes;
}

void signals_claim()
{
    if (pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0)
        state.wake[0] = state.wake[1] = -1;
    install(SIGTSTP, suspend);
    install(SIGWINCH, window_changed);
}

void signals_arm()
{
    tcgetattr(STDIN_FILENO, &state.program);
    for (int signal_number : fatal_signals)
        install(signal_number, restore_and_reraise);
    install(SIGTSTP, suspend);
    state.armed = 1;
}

void signals_disarm()
{
    state.armed = 0;
}

int signals_wake_descriptor()
{
    return state.wake[0];
}

bool signals_take_resized()
{
    if (!state.resized)
        return false;
    state.resized = 0;
    return true;
}

bool signals_take_resumed()
{
    if (!state.resumed)
        return false;
    state.resumed = 0;
    return true;
}
