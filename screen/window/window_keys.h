#pragma once
// SDL keyboard events as the BIOS keystrokes (scan code * 256 + character)
// that the core's read_key turns into key values.
#include <SDL2/SDL.h>

// The keystroke for a key press that types no text of its own (cursor pad,
// keypad with Num Lock off, Enter, Esc, function keys, control letters), or
// no_keystroke when the press is a printable character that arrives as text
// instead, or a key the BIOS has no keystroke for.
int keystroke_from_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);
// F11, and Alt with Enter: the window switches to full screen and back; no
// keystroke for the program.
bool is_full_screen_key(SDL_Scancode scancode, Uint16 modifiers);
// The window's title for `name` (bytes as found): its characters, '?' for a
// byte that is none or for a control, and the program's name after it;
// zero-terminated in `title`, cut to fit `capacity` bytes.
constexpr int window_title_bytes = 512;
void window_title(const char *name, char *title, int capacity);
// The keystrokes for typed text (UTF-8): one per character that code page 437
// can show, at most `capacity`. Returns how many were stored.
int keystrokes_from_text(const char *utf8, int *keystrokes, int capacity);
