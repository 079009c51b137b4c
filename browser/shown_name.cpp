// UTF-8 names to code page 437 characters.
#include "browser/shown_name.h"

#include "screen/cp437.h"

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`, 0 if it starts none.
int sequence_length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of a whole, valid sequence at `bytes`, or -1.
long decode_sequence(const unsigned char *bytes, int length)
{
    long point = bytes[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if ((bytes[i] & 0xC0) != 0x80)
            return -1;
        point = (point << 6) | (bytes[i] & 0x3F);
    }
    // Overlong forms, surrogates and points past Unicode are not characters.
    static const long least_point[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least_point[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return -1;
    return point;
}

}  // namespace

int shown_characters(const char *name, unsigned char *shown)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(name);
    int count = 0;
    int at = 0;
    while (bytes[at] != 0) {
        if (bytes[at] < 0x80) {
            shown[count++] = bytes[at++];
            continue;
        }
        int length = sequence_length(bytes[at]);
        long point = -1;
        if (length > 0) {
            // A terminator inside the sequence fails the continuation test,
            // so the walk never passes the end of the name.
            point = decode_sequence(bytes + at, length);
        }
        if (point < 0) {
            shown[count++] = placeholder_glyph;
            at++;
            continue;
        }
        int character = cp437_from_code_point(static_cast<unsigned int>(point));
        shown[count++] = character < 0 ? placeholder_glyph : static_cast<unsigned char>(character);
        at += length;
    }
    shown[count] = 0;
    return count;
}
