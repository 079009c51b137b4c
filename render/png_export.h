#pragma once
// The laid-out picture as a PNG image, drawn as the VGA draws it: a cell is
// the font's width in pixels and its height in scan lines, blinking cells in
// their shown phase or, with blink disabled (iCE colours), attribute bit 7 as
// a bright background.

struct Font;

// Writes `row_count` rows of `columns` cells (1 to picture_column_limit;
// 2 * columns bytes a row, the Canvas row layout) drawn in `font` to `path`; an empty picture (0 rows)
// gives its first row, as a PNG cannot be empty. Returns 0, or -1 when the file cannot
// be written; then nothing is left under `path` and what was there stays. A
// picture written again keeps its permissions. Prints nothing. While it runs,
// SIGHUP, SIGINT and SIGTERM remove the unfinished file before they take
// their course.
int export_png(const char *path, const unsigned char *cells, int columns, int row_count, const Font &font,
               bool blink_enabled);
