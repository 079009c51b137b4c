#pragma once
// What a host (terminal, window, test) gives the emulated display beneath the
// screen verbs. Exactly one host is linked into each program.

// Before the program runs: can a screen be shown here? If not, the host has
// said why in one line on standard error.
bool host_start();
// The mode was just set: take over the display on the first call, and show the
// cleared screen.
void host_mode_set();
// Present the emulated screen and return at the start of the next frame.
void host_wait_frame();
// The keystroke that waits next (scan code * 256 + character), left waiting;
// no_keystroke when none waits. Never blocks.
int host_peek_keystroke();
// Present the emulated screen, then wait for a keystroke and take it.
int host_take_keystroke();
// Rows of the screen the user sees, counted from the top: 1 to its rows.
int host_shown_rows();
// The screen size the host shows whole (screen_room).
void host_room(int &columns, int &rows);
// The program needs the top `rows` rows and all 80 columns seen (set_rows_needed).
void host_set_rows_needed(int rows);
// The name of what is shown (set_title), for a host that has a title.
void host_set_title(const char *name);
// True while the emulated display is in its vertical retrace.
bool host_in_retrace();
// The program has ended: give the display back to the user, leaving what must
// stay in view (the credit lines) on the normal screen.
void host_finish();
