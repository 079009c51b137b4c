// Only async-signal-safe calls in the handler: write(2), tcsetattr, signal,
// raise. The bytes are gathered before any signal can arrive.
#include "screen/terminal/terminal_signals.h"

#include <curses.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int restore_capacity = 512;   // bytes of restoring sequences kept

const int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                             SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct RestoreBytes {
    char bytes[restore_capacity];   // sequences leaving the full-screen mode, zero-terminated
    int length;                     // bytes in use, 0 to capacity - 1
};

struct SignalState {
    // Two sets, so that a new one (after a resize) is complete before the
    // handler may use it.
    RestoreBytes restore[2];
    volatile sig_atomic_t active;   // which set the handler sends, 0 or 1
    termios saved;                  // the terminal mode from before the take-over
    volatile sig_atomic_t armed;    // 1 while the terminal is ours to restore
};

SignalState state;

void append(RestoreBytes &restore, const char *sequence)
{
    if (sequence == nullptr || sequence == reinterpret_cast<char *>(-1))
        return;
    int length = static_cast<int>(std::strlen(sequence));
    if (restore.length + length >= restore_capacity)
        return;
    std::memcpy(restore.bytes + restore.length, sequence, length);
    restore.length += length;
    restore.bytes[restore.length] = 0;
}

void restore_and_reraise(int signal_number)
{
    if (state.armed) {
        state.armed = 0;
        const RestoreBytes &restore = state.restore[state.active];
        const char *bytes = restore.bytes;
        int left = restore.length;
        while (left > 0) {
            ssize_t written = write(STDOUT_FILENO, bytes, left);
            if (written <= 0)
                break;
            bytes += written;
            left -= static_cast<int>(written);
        }
        tcsetattr(STDIN_FILENO, TCSADRAIN, &state.saved);
    }
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

}  // namespace

void signals_prepare(const termios &saved)
{
    state.saved = saved;
    signals_resized();
}

void signals_resized()
{
    RestoreBytes &restore = state.restore[1 - state.active];
    restore.length = 0;
    restore.bytes[0] = 0;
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

void signals_arm()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    for (int signal_number : fatal_signals) {
        // A signal the shell told us to ignore (a background job's Ctrl+C) stays ignored.
        struct sigaction previous;
        if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signal_number, &action, nullptr);
    }
    state.armed = 1;
}

void signals_disarm()
{
    state.armed = 0;
}
