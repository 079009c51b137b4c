#pragma once
// The scrolling view of the Canvas: windows of the screen's rows and the row
// below copied to the text memory once per frame, Up and Down gliding one row
// through the row scan, PgUp and PgDn rolling a screenful at a row per frame;
// Left and Right panning across a picture wider than the screen. The screen
// takes all the room the host has (the whole terminal).

// Byte offset into the Canvas of the row on the screen's first line: a
// multiple of 160, 0 to max(canvas_rows - shown_rows(), 0) * 160. Set to 0 by
// run_view.
extern int view_offset;
// The picture's column at the screen's left edge: 0 to canvas_columns less
// the screen's columns. Set to 0 by run_view.
extern int view_left;

// Shows the Canvas from its top until Esc, Enter or q, with blink disabled
// when the prepared art asks for bright backgrounds; b toggles that, i shows
// the SAUCE box, p plays the file. Leaves blink enabled.
void run_view();
// Shows every window from `from` to `to` (both multiples of 160, `from` not
// above `to`), one a frame.
void roll_down(int from, int to);
