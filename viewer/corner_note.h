#pragma once
// A few words over the top-right corner of the screen for a moment: the
// playback speed, the view's rows, the meaning of attribute bit 7. Drawn
// over the text memory after each frame's picture is in place, never into
// the picture itself.

constexpr int corner_note_frames = 70;   // a second at the display's pace
constexpr int corner_note_bytes = 32;    // the longest note and its terminator

// Shows `text` (printable ASCII; cut to fit) from the next draw on, for
// corner_note_frames draws; a note shown before gives way.
void show_corner_note(const char *text);
// Shows `text` until the next show, hold or hide (a pause lasts as long as it
// lasts).
void hold_corner_note(const char *text);
void hide_corner_note();
// Draws the note, if one shows, over the right end of the row at `row` (a
// row of the text memory, as wide as the screen) and counts one frame of it.
void draw_corner_note(unsigned char *row);
