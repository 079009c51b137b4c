#include "art/utf8_art.h"

#include <cstdint>
#include <cstring>

#include "art/cp437.h"
#include "art/utf8.h"

namespace {

constexpr unsigned char no_glyph = 0xFE;   // the small square
constexpr unsigned int highest_code_point_437 = 0x266B;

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
        if (utf8_decode(bytes + at, length - at, size) < 0)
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
        long point = utf8_decode(bytes + at, length - at, size);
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
