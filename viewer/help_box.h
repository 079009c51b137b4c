#pragma once
// The help box: the key table (viewer/key_help.h) in a box drawn over what
// the screen shows, in the panel or in a view.

// Draws the box into the text memory, centred in the rows the host shows.
void draw_help_box();
// Draws the box and waits for a key, which only closes it: the caller draws
// its screen again.
void show_help();
