#include "viewer/utf8_art.h"

#include <cstdint>
#include <cstring>

#include "screen/cp437.h"

namespace {

constexpr unsigned char no_glyph = 0xFE;   // the small square
constexpr unsigned int highest_code_point_437 = 0x266B;

// The character at `at`: its code point, and its length in `size`; -1 when
// the bytes there are not valid UTF-8.
long decode_one(const unsigned char *bytes, int at, int length, int &size)
{
    unsigned int lead = bytes[at];
    if (lead < 0x80) {
        size = 1;
        return lead;
    }
    unsigned int point;
    unsigned int low = 0x80;    // the range of the first continuation byte,
    unsigned int high = 0xBF;   // narrowed to rule out overlong forms and surrogates
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return -1;
    }
    if (length - at < size)
        return -1;
    for (int i = 1; i < size; i++) {
        unsigned int next = bytes[at + i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return -1;
        point = point << 6 | (next & 0x3F);
    }
    return point;
}

// Code page 437 by code point, from 80h to the highest point it draws; 0
// where it draws none (no point from 80h up is drawn by code 0).
struct CodeByPoint {
    unsigned char code[highest_code_point_437 + 1];
    CodeByPoint() : code()
    {
        for (int character = 1; character < 256; character++) {
            unsigned int point = cp437_code_points[character];
            if (point >= 0x80)
                code[point] = static_cast<unsigned char>(character);
        }
    }
};

unsigned char code_page_437_of(unsigned int point)
{
    static const CodeByPoint table;
    unsigned char code = point <= highest_code_point_437 ? table.code[point] : 0;
    return code != 0 ? code : no_glyph;
}

bool all_ascii(const unsigned char *bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

}  // namespace

bool is_utf8_art(const unsigned char *bytes, int length)
{
    bool multi_byte = false;
    int at = 0;
    while (at < length) {
        if (length - at >= 8 && all_ascii(bytes + at)) {
            at += 8;
            continue;
        }
        int size;
        if (decode_one(bytes, at, length, size) < 0)
            return false;
        multi_byte = multi_byte || size > 1;
        at += size;
    }
    return multi_byte;
}

int decode_utf8_art(unsigned char *bytes, int length, unsigned char *glyph_bits, bool &marked)
{
    marked = false;
    int out = 0;   // never past `at`: no character grows
    int at = 0;
    while (at < length) {
        int size;
        long point = decode_one(bytes, at, length, size);
        if (point >= 0 && point < 0x80) {
            bytes[out++] = static_cast<unsigned char>(point);
        } else {
            // Bytes that are not valid after all are squares, one a byte.
            unsigned char code = point < 0 ? no_glyph : code_page_437_of(static_cast<unsigned int>(point));
            if (point < 0)
                size = 1;
            if (code < 0x20) {
                glyph_bits[out >> 3] = static_cast<unsigned char>(glyph_bits[out >> 3] | 1 << (out & 7));
                marked = true;
            }
            bytes[out++] = code;
        }
        at += size;
    }
    return out;
}
