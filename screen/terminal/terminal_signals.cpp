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

struct SignalState {
    char restore[restore_capacity];   // sequences leaving the full-screen mode, zero-terminated
    int restore_length;               // bytes in `restore`, 0 to capacity - 1
    termios saved;                    // the terminal mode from before the take-over
    volatile sig_atomic_t armed;      // 1 while the terminal is ours to restore
};

SignalState state;

void append_capability(const char *name)
{
    char *sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<char *>(-1))
        return;
    int length = static_cast<int>(std::strlen(sequence));
    if (state.restore_length + length >= restore_capacity)
        return;
    std::memcpy(state.restore + state.restore_length, sequence, length);
    state.restore_length += length;
    state.restore[state.restore_length] = 0;
}

void restore_and_reraise(int signal_number)
{
    if (state.armed) {
        state.armed = 0;
        const char *bytes = state.restore;
        int left = state.restore_length;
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
    state.restore_length = 0;
    state.restore[0] = 0;
    // Plain attributes, default colours, keypad back to normal, cursor shown,
    // normal screen.
    append_capability("sgr0");
    append_capability("op");
    append_capability("rmkx");
    append_capability("cnorm");
    append_capability("rmcup");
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

const char *signals_restore_bytes()
{
    return state.restore;
}
