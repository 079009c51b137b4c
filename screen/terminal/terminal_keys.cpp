// Keys through ncursesw: it matches the terminal's key sequences (keypad mode,
// with a short wait after Esc); we turn its results into keystrokes and drop
// sequences it does not know, so that their Esc never ends a view.
#include "screen/terminal/terminal_keys.h"

#include <curses.h>

#include <cerrno>

#include "screen/cp437.h"
#include "screen/keys.h"

namespace {

constexpr int keystroke_tab = 0x0F09;
constexpr int keystroke_back_tab = 0x0F00;
constexpr int keystroke_backspace = 0x0E08;
constexpr int keystroke_control_at = 0x0300;   // Ctrl+2: the BIOS's zero character
// Lone Esc against the start of a key sequence: a terminal sends a sequence in
// one write, so a short wait tells them apart.
constexpr int escape_wait_ms = 25;
constexpr int longest_unknown_sequence = 32;   // bytes skipped after ESC [ at most

struct KeyQueue {
    int keystrokes[key_queue_capacity];   // ring of keystrokes, oldest at `first`
    int first;                            // index of the oldest, 0 to capacity - 1
    int count;                            // keystrokes queued, 0 to capacity
};

KeyQueue queue;

void enqueue(int keystroke)
{
    if (keystroke < 0 || queue.count == key_queue_capacity)
        return;
    queue.keystrokes[(queue.first + queue.count) % key_queue_capacity] = keystroke;
    queue.count++;
}

// InputClosed: a read that should have waited failed, because the terminal
// was hung up or closed.
enum InputKind { InputNone, InputCharacter, InputKey, InputResize, InputClosed };

struct Input {
    int kind;     // InputKind
    int value;    // code point for a character, KEY_ code for a key
};

Input next_input(bool wait)
{
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t value = 0;
    errno = 0;
    int result = wget_wch(stdscr, &value);
    if (result == KEY_CODE_YES)
        return {value == KEY_RESIZE ? InputResize : InputKey, static_cast<int>(value)};
    if (result == OK)
        return {InputCharacter, static_cast<int>(value)};
    return {wait && errno != EINTR ? InputClosed : InputNone, 0};
}

// ncurses hands back an Esc as itself when the bytes behind it match no key it
// knows, or when nothing followed within the wait. Only the second is the Esc
// key; the first is a sequence to drop whole, or Alt with a key. Returns true
// when the terminal was resized meanwhile.
bool after_escape()
{
    Input next = next_input(false);
    if (next.kind == InputNone || next.kind == InputResize) {
        enqueue(keystroke_escape);
        return next.kind == InputResize;
    }
    if (next.kind == InputCharacter && next.value == 0x1B) {
        // Esc pressed twice: the first is a key, the second is looked at anew.
        enqueue(keystroke_escape);
        unget_wch(0x1B);
        return false;
    }
    if (next.kind == InputCharacter && next.value == '[') {
        // A control sequence: parameters and intermediates, then a final byte.
        for (int skipped = 0; skipped < longest_unknown_sequence; skipped++) {
            Input part = next_input(false);
            if (part.kind == InputResize)
                return true;
            if (part.kind != InputCharacter || (part.value >= 0x40 && part.value <= 0x7E))
                return false;
        }
        return false;
    }
    if (next.kind == InputCharacter && next.value == 'O')
        return next_input(false).kind == InputResize;   // one more byte names the key
    return false;   // Alt with a key: nothing the program knows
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
    default: return -1;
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
    return character < 0 ? -1 : keystroke_for_character(static_cast<unsigned char>(character));
}

void keys_setup()
{
    cbreak();   // Ctrl+C keeps its default: it ends the program
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(escape_wait_ms);
    queue.first = 0;
    queue.count = 0;
}

bool keys_read(bool wait)
{
    bool resized = false;
    while (queue.count < key_queue_capacity) {
        Input input = next_input(wait && queue.count == 0 && !resized);
        switch (input.kind) {
        case InputNone:
            return resized;
        case InputClosed:
            // Nobody can type any more: Esc at every wait lets the program
            // wind down to its exit instead of spinning here.
            enqueue(keystroke_escape);
            return resized;
        case InputResize:
            resized = true;
            break;
        case InputKey:
            enqueue(keystroke_from_key_code(input.value));
            break;
        case InputCharacter:
            if (input.value == 0x1B)
                resized = after_escape() || resized;
            else
                enqueue(keystroke_from_code_point(static_cast<unsigned int>(input.value)));
            break;
        }
    }
    return resized;
}

int keys_peek()
{
    return queue.count == 0 ? -1 : queue.keystrokes[queue.first];
}

int keys_take()
{
    if (queue.count == 0)
        return -1;
    int keystroke = queue.keystrokes[queue.first];
    queue.first = (queue.first + 1) % key_queue_capacity;
    queue.count--;
    return keystroke;
}
