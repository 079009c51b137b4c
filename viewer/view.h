#pragma once
// The scrolling view of the Canvas: 26-row windows copied to the text memory
// once per frame, Up and Down gliding one row through the row scan, PgUp and
// PgDn rolling a screenful at a row per frame.

// Byte offset into the Canvas of the row on the screen's first line: a
// multiple of 160, 0 to max(canvas_rows - shown_rows(), 0) * 160. Set to 0 by
// run_view.
extern int view_offset;

// Shows the Canvas from its top until Esc, Enter or q.
void run_view();
// Moves the picture up by one row in five frames. The caller has advanced
// view_offset and copies the new window right after.
void step_down();
// Copies the window at `offset` (one row above the old one) and moves the
// picture down into it in six frames.
void step_up(int offset);
// Shows every window from `from` to `to` (both multiples of 160), one a frame.
void roll_down(int from, int to);
void roll_up(int from, int to);
