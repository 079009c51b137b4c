#pragma once
// Terminal input to BIOS keystrokes (scan code * 256 + character code). The
// terminal library decodes the key sequences; this module names what they
// mean to the program and queues them so that a key can be looked at without
// taking it.

constexpr int key_queue_capacity = 16;   // keystrokes read ahead of the program

// The keystroke for a key the terminal library decoded (its KEY_ code), or -1
// when the program has no use for that key.
int keystroke_from_key_code(int key_code);
// The keystroke for a typed character (a Unicode code point): printable
// characters by their code page 437 code, Enter, Esc, Tab, Backspace and the
// control characters as the BIOS gives them; -1 for characters outside the
// code page.
int keystroke_from_code_point(unsigned int code_point);

// Sets the current ncurses screen up for reading keys (character at a time,
// no echo, keypad sequences decoded) and empties the queue.
void keys_setup();
// Moves what the terminal has sent into the queue. With `wait`, blocks until
// at least one keystroke is queued or the terminal was resized; once the
// terminal is gone, such a wait gives Esc. Returns true when the terminal was
// resized.
bool keys_read(bool wait);
// The oldest queued keystroke, left queued; -1 when none.
int keys_peek();
// Takes the oldest queued keystroke; -1 when none.
int keys_take();
