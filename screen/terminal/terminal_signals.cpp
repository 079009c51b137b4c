// Only async-signal-safe calls in the handlers: write(2), tcsetattr,
// sigaction, sigprocmask, signal, raise. The bytes are gathered before any
// signal can arrive.
#include "screen/terminal/terminal_signals.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int sequence_capacity = 512;   // bytes of prepared sequences per set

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

void send(const Sequences &sequences)
{
    const char *bytes = sequences.bytes;
    int left = sequences.length;
    while (left > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, left);
        if (written <= 0)
            break;
        bytes += written;
        left -= static_cast<int>(written);
    }
}

void restore_and_reraise(int signal_number)
{
    if (state.armed) {
        state.armed = 0;
        send(state.restore[state.active]);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &state.saved);
    }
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
    bool ours = state.armed != 0;
    if (ours) {
        send(state.restore[state.active]);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &state.saved);
    }
    signal(signal_number, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal_number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal_number);   // the process stops here until it is continued
    install(signal_number, suspend);
    if (ours) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &state.program);
        send(state.resume);
        state.resumed = 1;
        // A key read blocked in the terminal library ends on a window
        // change, and the program then redraws at once.
        raise(SIGWINCH);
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

void signals_claim_suspend()
{
    install(SIGTSTP, suspend);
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

bool signals_take_resumed()
{
    if (!state.resumed)
        return false;
    state.resumed = 0;
    return true;
}
