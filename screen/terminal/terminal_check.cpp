// Reads terminal descriptions without sending anything, so the screen stays
// untouched until the program sets its mode.
#include "screen/terminal/terminal_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <curses.h>
#include <term.h>

#include "art/printable.h"

namespace {

constexpr int message_capacity = 256;     // bytes of a message, terminator included
constexpr int type_capacity = 128;        // bytes of a terminal type name, terminator included
constexpr int direct_colours = 0x1000000;

struct TerminalCheck {
    char problem[message_capacity];   // the message terminal_problem gives
    char warning[message_capacity];   // the message terminal_warning gives; empty for none
    char type[type_capacity];         // the description terminal_type gives
};

TerminalCheck check;

bool announces_direct_colour()
{
    const char *colour_term = std::getenv("COLORTERM");
    return colour_term != nullptr
        && (std::strcmp(colour_term, "truecolor") == 0 || std::strcmp(colour_term, "24bit") == 0);
}

// Loads description `type` and tells whether it takes 24-bit colour values.
bool loads_with_direct_colour(const char *type)
{
    int error = 0;
    if (setupterm(type, STDOUT_FILENO, &error) != OK)
        return false;
    bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= direct_colours;
    del_curterm(cur_term);
    return direct;
}

}  // namespace

bool direct_variant(const char *type, char *out, int capacity)
{
    const char suffix[] = "-256color";
    const char direct[] = "-direct";
    int length = static_cast<int>(std::strlen(type));
    int suffix_length = static_cast<int>(sizeof suffix) - 1;
    int base = length;
    if (length > suffix_length && std::strcmp(type + length - suffix_length, suffix) == 0)
        base = length - suffix_length;
    if (base + static_cast<int>(sizeof direct) > capacity)
        return false;
    std::memcpy(out, type, base);
    std::memcpy(out + base, direct, sizeof direct);
    return true;
}

const char *fallback_type(const char *type, const char *colour_term)
{
    bool xterm_like = std::strncmp(type, "xterm", 5) == 0;
    bool colour_announced = colour_term != nullptr && colour_term[0] != 0;
    return xterm_like || colour_announced ? "xterm-256color" : nullptr;
}

const char *terminal_problem()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return "quince: standard input and output must be a terminal";
    const char *type = std::getenv("TERM");
    if (type == nullptr || type[0] == 0)
        return "quince: TERM is not set, so the terminal cannot be used";
    if (std::strlen(type) >= type_capacity) {
        std::snprintf(check.problem, sizeof check.problem, "quince: terminal type name too long");
        return check.problem;
    }
    // TERM reaches the user's terminal in our messages: as names are printed.
    char shown_type[type_capacity];
    copy_printable(shown_type, sizeof shown_type, type);
    check.warning[0] = 0;
    int error = 0;
    if (setupterm(type, STDOUT_FILENO, &error) != OK) {
        // A terminal emulator whose own entry is not installed here nearly
        // always understands xterm's.
        const char *fallback = fallback_type(type, std::getenv("COLORTERM"));
        if (fallback == nullptr || setupterm(fallback, STDOUT_FILENO, &error) != OK) {
            std::snprintf(check.problem, sizeof check.problem,
                          "quince: unknown terminal type \"%s\"", shown_type);
            return check.problem;
        }
        std::snprintf(check.warning, sizeof check.warning,
                      "quince: terminal type \"%s\" is not installed here; drew as %s",
                      shown_type, fallback);
        type = fallback;
    }
    char *move_sequence = tigetstr("cup");
    bool addressable = move_sequence != nullptr && move_sequence != reinterpret_cast<char *>(-1);
    bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= direct_colours;
    del_curterm(cur_term);
    if (!addressable) {
        std::snprintf(check.problem, sizeof check.problem,
                      "quince: terminal type \"%s\" cannot place the cursor", shown_type);
        return check.problem;
    }
    std::strcpy(check.type, type);
    char variant[type_capacity];
    if (!direct && announces_direct_colour() && direct_variant(type, variant, sizeof variant)
        && loads_with_direct_colour(variant))
        std::strcpy(check.type, variant);
    return nullptr;
}

const char *terminal_type()
{
    return check.type;
}

const char *terminal_warning()
{
    return check.warning[0] != 0 ? check.warning : nullptr;
}
