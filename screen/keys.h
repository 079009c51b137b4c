#pragma once
// Key values as the program compares them (the original keys by the low 8
// bits of read_key, the added ones by its whole value), and the BIOS
// keystrokes (scan code * 256 + character code) that hosts produce.

constexpr int key_home = 71;
constexpr int key_up = 72;
constexpr int key_page_up = 73;
constexpr int key_end = 79;
constexpr int key_down = 80;
constexpr int key_page_down = 81;
constexpr int key_enter = 13;
constexpr int key_escape = 27;

// Whole key values (read_key's result, not its low 8 bits) of the keys that
// only the additions to the original keys use: matched whole, so that no
// character stands for an extended key (K is not Left, ';' is not F1).
constexpr int key_value_backspace = 0x08;
constexpr int key_value_question_mark = '?';
constexpr int key_value_q = 'q';
constexpr int key_value_p = 'p';       // the view: playback
constexpr int key_value_s = 's';       // the panel: slideshow
constexpr int key_value_plus = '+';    // playback: faster
constexpr int key_value_minus = '-';   // playback: slower
constexpr int key_value_space = ' ';   // playback: pause
constexpr int key_value_f1 = 0x100 + 0x3B;
constexpr int key_value_home = 0x100 + 0x47;
constexpr int key_value_left = 0x100 + 0x4B;
constexpr int key_value_right = 0x100 + 0x4D;
constexpr int key_value_end = 0x100 + 0x4F;
// Shift+Left and Shift+Right: the BIOS tells them from Left and Right only by
// its shift flags, so they take the codes it gives Ctrl+Left and Ctrl+Right.
constexpr int key_value_shift_left = 0x100 + 0x73;
constexpr int key_value_shift_right = 0x100 + 0x74;
constexpr int key_value_less = '<';      // the view: half a screen left
constexpr int key_value_greater = '>';   // the view: half a screen right
constexpr int key_value_b = 'b';   // blink, or bright backgrounds
constexpr int key_value_i = 'i';   // the SAUCE box
// The view: the keys of the pagers less and most.
constexpr int key_value_f = 'f';           // a page down, as Space
constexpr int key_value_j = 'j';           // a row down
constexpr int key_value_k = 'k';           // a row up
constexpr int key_value_g = 'g';           // the top
constexpr int key_value_capital_g = 'G';   // the bottom
// The panel: find a name, and the next entry that holds it.
constexpr int key_value_slash = '/';
constexpr int key_value_n = 'n';
// Whole key values of the extended keys the pager keys stand for.
constexpr int key_value_up = 0x100 + 0x48;
constexpr int key_value_down = 0x100 + 0x50;
constexpr int key_value_page_down = 0x100 + 0x51;

// Where a keystroke is asked for and there is none: nothing waits, or a key
// the program has no keystroke for. No keystroke has this value.
constexpr int no_keystroke = -1;

// Grey cursor-pad keys carry E0h in the character byte.
constexpr int keystroke_home = 0x47E0;
constexpr int keystroke_up = 0x48E0;
constexpr int keystroke_page_up = 0x49E0;
constexpr int keystroke_left = 0x4BE0;
constexpr int keystroke_right = 0x4DE0;
constexpr int keystroke_shift_left = 0x73E0;
constexpr int keystroke_shift_right = 0x74E0;
constexpr int keystroke_end = 0x4FE0;
constexpr int keystroke_down = 0x50E0;
constexpr int keystroke_page_down = 0x51E0;
constexpr int keystroke_insert = 0x52E0;
constexpr int keystroke_delete = 0x53E0;
constexpr int keystroke_enter = 0x1C0D;
constexpr int keystroke_keypad_enter = 0xE00D;
constexpr int keystroke_escape = 0x011B;
constexpr int keystroke_tab = 0x0F09;
constexpr int keystroke_back_tab = 0x0F00;
constexpr int keystroke_backspace = 0x0E08;
constexpr int keystroke_control_at = 0x0300;   // Ctrl+2: the BIOS's zero character
constexpr int keystroke_f1 = 0x3B00;    // F1 to F10 follow at 3Bh to 44h
constexpr int keystroke_f11 = 0x8500;
constexpr int keystroke_f12 = 0x8600;

// The key value read_key gives for a keystroke.
int key_from_keystroke(int keystroke);
// What key_waiting reports while this keystroke waits: never 0.
int waiting_from_keystroke(int keystroke);
// A printable character typed as itself (no scan code needed to tell it apart).
int keystroke_for_character(unsigned char character);
