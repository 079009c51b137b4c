#pragma once
// Plain text art on the Canvas: one row per line, light grey on black.

// Lays out the load_length bytes of LoadBuffer: starts a Canvas of spaces of
// attribute 7, fills it from row 0 and sets canvas_rows to the rows started.
// Lines break at CR LF, LF, CR and after 80 cells; a TAB goes to the next
// stop of every 4 cells. A text taller than the Canvas stops at its last row.
void layout_text();
