#pragma once
// The window host's start, with the font file named: host_start uses the
// console font; a test names a missing one to see the refusal.

// Loads the font and opens the (still hidden) window. False, after one line on
// standard error, when the font cannot be read or no display is available.
bool start_window(const char *font_path);

// Draws the emulated screen into the window at once, as each frame does; for
// measuring what a frame costs.
void present_screen();
