#pragma once
// The SAUCE box: who made the picture, when, its size and its comment lines,
// in a box drawn over the picture in the panel's colours.
#include "art/sauce.h"

// Draws the box for `record` (null: the file has none, and the box says so)
// into the text memory, centred in the rows the host shows.
void draw_sauce_box(const SauceRecord *record);
// Draws the box and waits for a key, which only closes it: the caller draws
// its screen again.
void show_sauce_box(const SauceRecord *record);
