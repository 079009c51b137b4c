#pragma once
// The terminal host's pixel mode: detection at take-over, then each frame
// drawn as pixels while the terminal's pixels hold the picture, as text
// cells otherwise. The host calls these few hooks; all else is here.

// Before the terminal library starts: decides the mode (asking the terminal
// when need be) and loads the VGA font.
void pixel_screen_start();
// Whether frames now go out as pixels: a pixel mode, and a terminal whose
// pixels hold the picture.
bool pixel_screen_fits();
// Shows the emulated screen in pixels and returns true, or returns false
// when the text cells must show it (taking any image away first, and
// having them drawn anew in `colour_depth`).
bool pixel_screen_show(int colour_depth);
// The terminal lost what it showed (a resize, a suspension): every image
// goes, and the next frame is sent whole.
void pixel_screen_lost();
// The program ends: every image goes.
void pixel_screen_finish();
// The bytes that take every image away, for the signal handlers; empty
// when there is nothing to take away.
const char *pixel_screen_cleanup_bytes();
