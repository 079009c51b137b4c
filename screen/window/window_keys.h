#pragma once
// SDL keyboard events as the BIOS keystrokes (scan code * 256 + character)
// that the core's read_key turns into key values.
#include <SDL2/SDL.h>

// The keystroke for a key press that types no text of its own (cursor pad,
// keypad with Num Lock off, Enter, Esc, function keys, control letters), or
// no_keystroke when the press is a printable character that arrives as text
// instead, or a key the BIOS has no keystroke for.
int keystroke_from_key(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers);
// The keystrokes for typed text (UTF-8): one per character that code page 437
// can show, at most `capacity`. Returns how many were stored.
int keystrokes_from_text(const char *utf8, int *keystrokes, int capacity);
