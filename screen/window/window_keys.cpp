// Keys reach the core exactly as the terminal host delivers them: grey cursor
// keys carry E0h, the keypad with Num Lock off carries 00h, printable
// characters are their code page 437 codes.
#include "screen/window/window_keys.h"

#include "screen/cp437.h"
#include "screen/keys.h"

namespace {

constexpr int keystroke_tab = 0x0F09;
constexpr int keystroke_back_tab = 0x0F00;
constexpr int keystroke_backspace = 0x0E08;
constexpr int keystroke_control_at = 0x0300;   // Ctrl+2: the BIOS's zero character

// The keypad's navigation keystrokes with Num Lock off: character 00h.
int keypad_navigation(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_KP_7: return 0x4700;        // Home
    case SDL_SCANCODE_KP_8: return 0x4800;        // Up
    case SDL_SCANCODE_KP_9: return 0x4900;        // Page Up
    case SDL_SCANCODE_KP_4: return 0x4B00;        // Left
    case SDL_SCANCODE_KP_5: return 0x4C00;        // centre key
    case SDL_SCANCODE_KP_6: return 0x4D00;        // Right
    case SDL_SCANCODE_KP_1: return 0x4F00;        // End
    case SDL_SCANCODE_KP_2: return 0x5000;        // Down
    case SDL_SCANCODE_KP_3: return 0x5100;        // Page Down
    case SDL_SCANCODE_KP_0: return 0x5200;        // Insert
    case SDL_SCANCODE_KP_PERIOD: return 0x5300;   // Delete
    default: return 0;
    }
}

int grey_key(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_HOME: return keystroke_home;
    case SDL_SCANCODE_UP: return keystroke_up;
    case SDL_SCANCODE_PAGEUP: return keystroke_page_up;
    case SDL_SCANCODE_LEFT: return keystroke_left;
    case SDL_SCANCODE_RIGHT: return keystroke_right;
    case SDL_SCANCODE_END: return keystroke_end;
    case SDL_SCANCODE_DOWN: return keystroke_down;
    case SDL_SCANCODE_PAGEDOWN: return keystroke_page_down;
    case SDL_SCANCODE_INSERT: return keystroke_insert;
    case SDL_SCANCODE_DELETE: return keystroke_delete;
    case SDL_SCANCODE_RETURN: return keystroke_enter;
    case SDL_SCANCODE_KP_ENTER: return keystroke_keypad_enter;
    case SDL_SCANCODE_ESCAPE: return keystroke_escape;
    case SDL_SCANCODE_BACKSPACE: return keystroke_backspace;
    case SDL_SCANCODE_F11: return keystroke_f11;
    case SDL_SCANCODE_F12: return keystroke_f12;
    default: return 0;
    }
}

// Decodes one UTF-8 character at `text`, advancing it; U+FFFD for a broken one.
unsigned int next_code_point(const char *&text)
{
    unsigned char lead = static_cast<unsigned char>(*text++);
    int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && continuation == 0)
        return 0xFFFD;
    unsigned int point = continuation == 0 ? lead : lead & (0x3F >> continuation);
    for (int i = 0; i < continuation; i++) {
        unsigned char next = static_cast<unsigned char>(*text);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        point = point << 6 | (next & 0x3F);
        text++;
    }
    return point;
}

}  // namespace

int keystroke_from_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers)
{
    if (int keystroke = grey_key(scancode))
        return keystroke;
    // Tab types no text event; with Shift it is the BIOS's back tab.
    if (scancode == SDL_SCANCODE_TAB)
        return (modifiers & KMOD_SHIFT) ? keystroke_back_tab : keystroke_tab;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return keystroke_f1 + (scancode - SDL_SCANCODE_F1) * 0x100;
    // With Num Lock on the keypad types digits, which arrive as text.
    if (!(modifiers & KMOD_NUM))
        if (int keystroke = keypad_navigation(scancode))
            return keystroke;
    // Control letters type no text; the BIOS gives them codes 1 to 26, and
    // Ctrl+2 its zero character.
    if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT)) {
        if (keycode >= SDLK_a && keycode <= SDLK_z)
            return keycode - SDLK_a + 1;
        if (keycode == SDLK_2)
            return keystroke_control_at;
    }
    return 0;
}

int keystrokes_from_text(const char *utf8, int *keystrokes, int capacity)
{
    int count = 0;
    while (*utf8 != 0 && count < capacity) {
        int code = cp437_from_code_point(next_code_point(utf8));
        if (code > 0)
            keystrokes[count++] = keystroke_for_character(static_cast<unsigned char>(code));
    }
    return count;
}
