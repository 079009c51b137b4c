#pragma once
// The exact colours of the laid-out cells, beside the dump's attributes,
// which keep the nearest VGA colours.
#include <cstdio>

#include "art/palette.h"

// The colours cell `offset` (its byte offset in the Canvas) is drawn in: the
// picture's own colours where its cells have them, else its attribute's in
// the picture's palette; attribute bit 7 as blink (a dark background), or
// with `blink_enabled` false as a bright background.
void cell_rgb(long long offset, bool blink_enabled, Rgb &foreground, Rgb &background);

// The rows as 8 bytes a cell: character, attribute, then the foreground's
// and the background's red, green and blue as drawn. 0, or -1 when writing
// failed.
int write_colour_dump(int rows, bool blink_enabled, std::FILE *out);
