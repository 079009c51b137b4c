// Reads the terminal description without sending anything, so the screen
// stays untouched until the program sets its mode.
#include "screen/terminal/terminal_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <curses.h>
#include <term.h>

namespace {

constexpr int problem_capacity = 160;   // bytes of the message, terminator included

char problem[problem_capacity];

}  // namespace

const char *terminal_problem()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return "quince: standard input and output must be a terminal";
    const char *type = std::getenv("TERM");
    if (type == nullptr || type[0] == 0)
        return "quince: TERM is not set, so the terminal cannot be used";
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        std::snprintf(problem, sizeof problem, "quince: unknown terminal type \"%s\"", type);
        return problem;
    }
    char *move_sequence = tigetstr("cup");
    bool addressable = move_sequence != nullptr && move_sequence != reinterpret_cast<char *>(-1);
    del_curterm(cur_term);
    if (!addressable) {
        std::snprintf(problem, sizeof problem,
                      "quince: terminal type \"%s\" cannot place the cursor", type);
        return problem;
    }
    return nullptr;
}
