#pragma once
// The laid-out picture as a PNG image, drawn as the VGA draws it: 9 pixels a
// column, 16 scan lines per row, blinking cells in their shown phase or, with
// blink disabled (iCE colours), attribute bit 7 as a bright background.

// Writes `row_count` rows of `columns` cells (1 to picture_column_limit; the
// Canvas row layout, 2 x columns bytes a row) to `path`; an
// empty picture (0 rows) gives its first row, as a PNG cannot be empty.
// The font must be loaded (load_font). Returns 0, or -1 when the file cannot
// be written; then nothing is left under `path` and what was there stays. A
// picture written again keeps its permissions. Prints nothing. While it runs,
// SIGHUP, SIGINT and SIGTERM remove the unfinished file before they take
// their course.
int export_png(const char *path, const unsigned char *cells, int columns, int row_count, bool blink_enabled);
