// Keys reach the core exactly as the terminal host delivers them: grey cursor
// keys carry E0h, the keypad with Num Lock off carries 00h, printable
// characters are their code page 437 codes.
#include "screen/window/window_keys.h"

#include <cstring>

#include "art/cp437.h"
#include "art/utf8.h"
#include "screen/keys.h"

namespace {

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
    default: return no_keystroke;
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
    default: return no_keystroke;
    }
}

}  // namespace

int keystroke_from_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers)
{
    if (modifiers & KMOD_SHIFT) {
        if (scancode == SDL_SCANCODE_LEFT)
            return keystroke_shift_left;
        if (scancode == SDL_SCANCODE_RIGHT)
            return keystroke_shift_right;
    }
    if (int keystroke = grey_key(scancode); keystroke != no_keystroke)
        return keystroke;
    // Tab types no text event; with Shift it is the BIOS's back tab.
    if (scancode == SDL_SCANCODE_TAB)
        return (modifiers & KMOD_SHIFT) ? keystroke_back_tab : keystroke_tab;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return keystroke_f1 + (scancode - SDL_SCANCODE_F1) * 0x100;
    // With Num Lock on the keypad types digits, which arrive as text.
    if (!(modifiers & KMOD_NUM))
        if (int keystroke = keypad_navigation(scancode); keystroke != no_keystroke)
            return keystroke;
    // Control letters type no text; the BIOS gives them codes 1 to 26, and
    // Ctrl+2 its zero character.
    if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT)) {
        if (keycode >= SDLK_a && keycode <= SDLK_z)
            return keycode - SDLK_a + 1;
        if (keycode == SDLK_2)
            return keystroke_control_at;
    }
    return no_keystroke;
}

bool is_full_screen_key(SDL_Scancode scancode, Uint16 modifiers)
{
    bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    return scancode == SDL_SCANCODE_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

void window_title(const char *name, char *title, int capacity)
{
    // The name's characters as they are; bytes that are no UTF-8 character,
    // and controls, as '?': the title is text for the desktop, never bytes
    // it could misread.
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(name);
    int left = static_cast<int>(std::strlen(name));
    const char suffix[] = " - quince-vga";
    int room = capacity - static_cast<int>(sizeof suffix);
    int length = 0;
    while (left > 0) {
        int used = 1;
        long point = utf8_decode(bytes, left, used);
        bool shown = point >= 0x20 && point != 0x7F && !(point >= 0x80 && point < 0xA0);
        int size = shown ? used : 1;
        if (length + size > room)
            break;
        if (shown)
            std::memcpy(title + length, bytes, static_cast<size_t>(used));
        else
            title[length] = '?';
        length += size;
        bytes += used;
        left -= used;
    }
    std::memcpy(title + length, suffix, sizeof suffix);
}

int keystrokes_from_text(const char *utf8, int *keystrokes, int capacity)
{
    const unsigned char *text = reinterpret_cast<const unsigned char *>(utf8);
    int left = static_cast<int>(std::strlen(utf8));
    int count = 0;
    while (left > 0 && count < capacity) {
        int used = 1;
        long point = utf8_decode(text, left, used);
        text += used;
        left -= used;
        // Bytes that are no character, and characters the code page lacks, type nothing.
        int code = point < 0 ? -1 : cp437_from_code_point(static_cast<unsigned int>(point));
        if (code >= 0)
            keystrokes[count++] = keystroke_for_character(static_cast<unsigned char>(code));
    }
    return count;
}
