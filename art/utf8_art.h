#pragma once
// Art written in UTF-8, as modern NFOs and some ANSI art are: told apart from
// code page 437 and turned into it, so that the layouts and the screen see
// one character set.

// Whether the `length` bytes are valid UTF-8 (no overlong forms, surrogates
// or points past 10FFFFh) holding at least one multi-byte character. Code
// page 437 art almost never is: its line and block runs (C4h C4h, DBh DBh)
// are invalid UTF-8.
bool is_utf8_art(const unsigned char *bytes, int length);

// Turns the `length` bytes of valid UTF-8 at `bytes` into code page 437 in
// place and returns the new length. ASCII bytes stay; every other character
// becomes the code that draws it, or FEh (the small square) where code page
// 437 has none. Where such a code is below 20h its bit in `glyph_bits` (one
// bit a byte, all zero on entry) is set, so that no layout reads it as a
// control; `marked` tells whether any was.
int decode_utf8_art(unsigned char *bytes, int length, unsigned char *glyph_bits, bool &marked);
