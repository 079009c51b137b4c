#pragma once
// A GIF image's pixels compressed as the format's variable-length LZW, for 16
// colours (code size 4), written to a file in the format's sub-blocks of up
// to 255 bytes. The string table is a direct one, a child code for every code
// and colour, so a pixel costs one look-up and no hashing.
#include <cstdio>

// Starts an image's data: writes its minimum code size and a clear code.
void lzw_begin(FILE *file);
// Adds `count` pixels, colour numbers 0 to 15.
void lzw_add(const unsigned char *pixels, int count);
// Ends the data (the last string, the end code, the block terminator).
// Returns the bytes written since lzw_begin, or -1 when a write failed.
long lzw_end();
