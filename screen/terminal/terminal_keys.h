#pragma once
// Terminal input to BIOS keystrokes (scan code * 256 + character code). The
// terminal library decodes the key sequences; this module names what they
// mean to the program and puts them in the key queue, so that a key can be
// looked at without taking it.

// The keystroke for a key the terminal library decoded (its KEY_ code), or
// no_keystroke when the program has no use for that key.
int keystroke_from_key_code(int key_code);
// The keystroke for a typed character (a Unicode code point): printable
// characters by their code page 437 code, Enter, Esc, Tab, Backspace and the
// control characters as the BIOS gives them; no_keystroke for characters
// outside the code page.
int keystroke_from_code_point(unsigned int code_point);

// Sets the current ncurses screen up for reading keys (character at a time,
// no echo, keypad sequences decoded; a split sequence waited for) from the terminal open as
// `input`, and empties the key queue.
void keys_setup(int input);
// Moves what the terminal has sent into the key queue. With `wait`, blocks
// until at least one keystroke is queued or the terminal was resized. A
// hang-up or end of file, found by any read, tells the queue that the input
// is gone (it then answers with Esc). Returns true when the terminal was
// resized.
bool keys_read(bool wait);
