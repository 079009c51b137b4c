#pragma once
// Plain text art on the Canvas: one row per line, light grey on black.

#include "art/picture_width.h"

// Lays out the load_length bytes of LoadBuffer on rows `columns` cells wide
// (1 to picture_column_limit): starts a Canvas of spaces of attribute 7,
// fills it from row 0 and sets canvas_rows to the rows started. Lines break
// at CR LF, LF, CR and after `columns` cells; a TAB goes to the next stop of
// every 4 cells. A text taller than the Canvas stops at its last row.
void layout_text(int columns = default_picture_columns);
