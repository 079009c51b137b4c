// Keys through ncursesw: it matches the terminal's key sequences (keypad mode,
// with a short wait after Esc); we turn its results into keystrokes and drop
// sequences it does not know, so that their Esc never ends a view.
#include "screen/terminal/terminal_keys.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "art/cp437.h"
#include "screen/frame_clock.h"
#include "screen/key_queue.h"
#include "screen/keys.h"
#include "screen/terminal/escape_sequence.h"
#include "screen/terminal/terminal_signals.h"

namespace {

constexpr long long nanoseconds_per_millisecond = 1000000;

struct KeySequence {
    const char *sequence;
    int key_code;
};

const KeySequence other_key_sequences[] = {
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME}, {"\033[F", KEY_END}, {"\033OH", KEY_HOME}, {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC},
    {"\033OM", KEY_ENTER}, {"\033[1;2D", KEY_SLEFT}, {"\033[1;2C", KEY_SRIGHT},
};

int input_descriptor = -1;   // the terminal ncurses reads, watched for a hang-up

// InputClosed: the terminal was hung up or closed; nothing more will come.
enum InputKind { InputNone, InputCharacter, InputKey, InputResize, InputClosed };

struct Input {
    int kind;     // InputKind
    int value;    // code point for a character, KEY_ code for a key
};

// What the terminal library gives within `milliseconds` (0: what it has
// now); InputNone when nothing came.
Input library_input(int milliseconds)
{
    wtimeout(stdscr, milliseconds);
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == KEY_CODE_YES)
        return {value == KEY_RESIZE ? InputResize : InputKey, static_cast<int>(value)};
    if (result == OK)
        return {InputCharacter, static_cast<int>(value)};
    return {InputNone, 0};
}

// What the terminal library has for us now, without waiting.
Input input_now()
{
    Input now = library_input(0);
    if (now.kind != InputNone)
        return now;
    // Nothing read: nothing was typed, or the terminal is gone. After a
    // hang-up a read finds end of file without an error, so ask the terminal.
    pollfd input = {input_descriptor, POLLIN, 0};
    bool gone = poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    return {gone ? InputClosed : InputNone, 0};
}

// Sleeps until the terminal sends something, hangs up, or a window change or
// continuation wants the program (their handlers write to the wake pipe, so
// one that came just before this wait still ends it).
void wait_for_input()
{
    int wake = signals_wake_descriptor();
    pollfd sources[2] = {{input_descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
    if (poll(sources, wake >= 0 ? 2 : 1, -1) > 0 && (sources[1].revents & POLLIN) != 0) {
        char drained[64];
        while (read(wake, drained, sizeof drained) > 0) {
        }
    }
}

// The next input; with `wait`, blocks for it (or for a signal, which gives
// InputNone: the caller looks at what the signal changed).
Input next_input(bool wait)
{
    // The library may hold input already (read ahead, or put back): that
    // comes first, and no wait is needed for it.
    Input input = input_now();
    if (input.kind != InputNone || !wait)
        return input;
    wait_for_input();
    return input_now();
}

// The next input within `nanoseconds`; InputNone when nothing came.
Input next_input_within(long long nanoseconds)
{
    int milliseconds = static_cast<int>((nanoseconds + nanoseconds_per_millisecond - 1) /
                                        nanoseconds_per_millisecond);
    return library_input(milliseconds);
}

// ncurses matches a key sequence only when it has arrived whole, and hands
// back an Esc as itself otherwise. What follows it decides (escape_sequence.h):
// the rest of a sequence that came in pieces, the Esc key, or bytes to drop
// whole (a sequence ncurses does not know, or Alt with a key). Returns true
// when the terminal was resized meanwhile.
bool after_escape()
{
    EscapeSequence sequence;
    escape_start(&sequence, clock_now());
    bool resized = false;
    // The first look takes only what came with the Esc.
    for (bool at_once = true;; at_once = false) {
        Input next = next_input_within(at_once ? 0 : escape_wait_left(sequence, clock_now()));
        if (next.kind == InputResize) {
            resized = true;
            continue;
        }
        if (next.kind == InputKey) {
            // A whole key sent with the Esc is Alt with that key; one that
            // came later follows the Esc key, or cuts a sequence off.
            if (at_once && sequence.length == 1)
                return resized;
            if (sequence.length == 1)
                key_queue_add(keystroke_escape);
            key_queue_add(keystroke_from_key_code(next.value));
            return resized;
        }
        int character = next.kind == InputCharacter ? next.value : -1;
        switch (escape_next(&sequence, character, at_once, clock_now())) {
        case EscapeGoesOn:
            break;
        case EscapeLone:
            key_queue_add(keystroke_escape);
            if (character >= 0)
                unget_wch(static_cast<wchar_t>(character));
            return resized;
        case EscapeComplete:
            // The other common forms are defined too (keys_setup).
            key_queue_add(keystroke_from_key_code(key_defined(sequence.bytes)));
            return resized;
        default:
            return resized;
        }
    }
}

}  // namespace

int keystroke_from_key_code(int key_code)
{
    if (key_code >= KEY_F(1) && key_code <= KEY_F(10))
        return keystroke_f1 + ((key_code - KEY_F(1)) << 8);
    switch (key_code) {
    case KEY_UP: return keystroke_up;
    case KEY_DOWN: return keystroke_down;
    case KEY_LEFT: return keystroke_left;
    case KEY_RIGHT: return keystroke_right;
    case KEY_SLEFT: return keystroke_shift_left;
    case KEY_SRIGHT: return keystroke_shift_right;
    case KEY_HOME: case KEY_A1: return keystroke_home;   // A1: keypad 7
    case KEY_END: case KEY_C1: return keystroke_end;     // C1: keypad 1
    case KEY_PPAGE: case KEY_A3: return keystroke_page_up;
    case KEY_NPAGE: case KEY_C3: return keystroke_page_down;
    case KEY_IC: return keystroke_insert;
    case KEY_DC: return keystroke_delete;
    case KEY_ENTER: return keystroke_keypad_enter;
    case KEY_BACKSPACE: return keystroke_backspace;
    case KEY_BTAB: return keystroke_back_tab;
    case KEY_F(11): return keystroke_f11;
    case KEY_F(12): return keystroke_f12;
    default: return no_keystroke;
    }
}

int keystroke_from_code_point(unsigned int code_point)
{
    switch (code_point) {
    case 0x00: return keystroke_control_at;
    case '\r': case '\n': return keystroke_enter;
    case 0x1B: return keystroke_escape;
    case '\t': return keystroke_tab;
    case 0x08: case 0x7F: return keystroke_backspace;
    default: break;
    }
    // Ctrl with a letter: the BIOS gives the control code as the character.
    if (code_point < 0x20)
        return static_cast<int>(code_point);
    int character = cp437_from_code_point(code_point);
    return character < 0 ? no_keystroke : keystroke_for_character(static_cast<unsigned char>(character));
}

void keys_setup(int input)
{
    input_descriptor = input;
    cbreak();   // Ctrl+C keeps its default: it ends the program
    noecho();
    keypad(stdscr, TRUE);
    // ncurses takes only sequences that arrived whole; the wait for the rest
    // of one that comes in pieces is after_escape's.
    set_escdelay(0);
    // The terminal description names the keys as the terminal sends them in
    // keypad mode. Until that mode is back (after a suspend, say) and on
    // terminals that ignore it, the keys come in their other common forms.
    for (const KeySequence &key : other_key_sequences)
        define_key(key.sequence, key.key_code);
    key_queue_clear();
}

bool keys_read(bool wait)
{
    bool resized = false;
    while (!key_queue_gone() && key_queue_count() < key_queue_capacity) {
        Input input = next_input(wait && key_queue_count() == 0 && !resized);
        switch (input.kind) {
        case InputNone:
            return resized;
        case InputClosed:
            // Nobody can type any more: the queue answers with Esc from now
            // on, so the view and the panel end instead of waiting or spinning.
            key_queue_input_gone();
            return resized;
        case InputResize:
            resized = true;
            break;
        case InputKey:
            key_queue_add(keystroke_from_key_code(input.value));
            break;
        case InputCharacter:
            if (input.value == 0x1B)
                resized = after_escape() || resized;
            else
                key_queue_add(keystroke_from_code_point(static_cast<unsigned int>(input.value)));
            break;
        }
    }
    return resized;
}
