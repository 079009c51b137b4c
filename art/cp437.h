#pragma once
// Code page 437 as Unicode, for hosts and tools that show cells as text.

// The Unicode code point of each character code; code 0 is a blank.
extern const unsigned short cp437_code_points[256];

// Writes the UTF-8 form of a character code into `out` (room for 3 bytes) and
// returns the number of bytes written. Never a control character.
int cp437_to_utf8(unsigned char character, char *out);

// The character code showing a Unicode code point, or -1 if code page 437 has
// no glyph for it. Control code points have none.
int cp437_from_code_point(unsigned int code_point);
