/*
 * Swaps one handler in for each ending signal the program does not ignore, keeping each replaced
 * disposition; restoring reads what guarding stored, so guarding comes first.
 */
#include "art/ending_signals.h"

#include <cstring>

void guard_ending_signals(EndingSignals &ending, void (*handler)(int))
{
    for (int i = 0; i < ending.count; i++) {
        // Left false when the query fails or the signal is ignored, so restoring skips it and an
        // ignored signal stays ignored.
        ending.guarded[i] = false;
        if (sigaction(ending.signals[i], nullptr, &ending.previous[i]) != 0 ||
            ending.previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ending.guarded[i] = sigaction(ending.signals[i], &action, nullptr) == 0;
    }
}

void restore_ending_signals(const EndingSignals &ending)
{
    for (int i = 0; i < ending.count; i++)
        if (ending.guarded[i])
            sigaction(ending.signals[i], &ending.previous[i], nullptr);
}

void block_ending_signals(const EndingSignals &ending, int how)
{
    sigset_t set;
    sigemptyset(&set);
    for (int i = 0; i < ending.count; i++)
        sigaddset(&set, ending.signals[i]);
    sigprocmask(how, &set, nullptr);
}
