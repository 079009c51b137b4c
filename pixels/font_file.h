#pragma once
// Where console font files come from: the disk natively (font_file.cpp,
// gzipped or plain), the page's own copies in the browser (the web host's).

// The bytes of the font file at `path`, decompressed, into `out` (at most
// `capacity` bytes): their length, or -1 when it cannot be read.
int read_font_file(const char *path, unsigned char *out, int capacity);
