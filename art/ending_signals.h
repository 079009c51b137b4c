#pragma once
// Handlers that tidy up when a signal ends the program (a child's process
// group, a half-written file, the export's workers) and then hand the signal
// to the handler from before. Signals the program ignores stay ignored.
#include <csignal>

constexpr int most_ending_signals = 4;

struct EndingSignals {
    int signals[most_ending_signals];   // the signals guarded, `count` of them
    int count;                          // 1 to most_ending_signals
    struct sigaction previous[most_ending_signals];   // the handlers before guard_ending_signals
    bool guarded[most_ending_signals];                // ours installed in place of previous
};

// Installs `handler` for each signal the program does not ignore, keeping
// the handlers it replaces.
void guard_ending_signals(EndingSignals &ending, void (*handler)(int));
// Puts back the handlers from before; safe within a handler.
void restore_ending_signals(const EndingSignals &ending);
// Blocks (SIG_BLOCK) or unblocks (SIG_UNBLOCK) the signals.
void block_ending_signals(const EndingSignals &ending, int how);
