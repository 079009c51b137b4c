#pragma once
// The stream formats (TundraDraw, PCBoard, Avatar) laid out on the Canvas:
// each action of their bytes (art/cell_stream.h) done to a page as tall as
// the Canvas and as wide as the picture, with a cursor that wraps at the row
// end as ANSI art's does.
#include "art/art_kind.h"

// Lays out the `length` bytes as art of the stream kind `kind`, `columns`
// wide (1 or more): starts the Canvas blank (character 0, attribute 0) and
// sets canvas_rows to one past the last row drawn on.
void layout_stream(ArtKind kind, const unsigned char *bytes, int length, int columns);
