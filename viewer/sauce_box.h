#pragma once
// The SAUCE box: who made the picture, when, its size, the width it is laid
// out at and its comment lines, in a box drawn over the picture in the
// panel's colours.
#include "art/picture_width.h"
#include "art/sauce.h"

// Draws the box for `record` (null: the file has none, and the box says so)
// into the text memory, centred in the rows the host shows; with `width`,
// the picture's width and where it came from.
void draw_sauce_box(const SauceRecord *record, const PictureWidth *width = nullptr);
// Draws the box and waits for a key, which only closes it: the caller draws
// its screen again.
void show_sauce_box(const SauceRecord *record, const PictureWidth *width = nullptr);
