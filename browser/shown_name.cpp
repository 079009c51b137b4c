// UTF-8 names to code page 437 characters.
#include "browser/shown_name.h"

#include <cstring>

#include "art/cp437.h"
#include "art/utf8.h"

// Walks the name byte by byte, copying each ASCII byte as it stands and decoding longer sequences
// with utf8_decode, advancing by the bytes it used; a character without a code page 437 glyph
// becomes the placeholder. Each character fills one cell, so the count never exceeds the name's
// byte length, and a terminator follows.
int shown_characters(const char *name, unsigned char *shown)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(name);
    int length = static_cast<int>(std::strlen(name));
    int count = 0;
    int at = 0;
    while (at < length) {
        if (bytes[at] < 0x80) {
            shown[count++] = bytes[at++];
            continue;
        }
        int used = 1;
        long point = utf8_decode(bytes + at, length - at, used);
        int character = point < 0 ? -1 : cp437_from_code_point(static_cast<unsigned int>(point));
        shown[count++] = character < 0 ? placeholder_glyph : static_cast<unsigned char>(character);
        at += used;
    }
    shown[count] = 0;
    return count;
}
