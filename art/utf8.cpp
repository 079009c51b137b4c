#include "art/utf8.h"

namespace {

// Bytes of the sequence that `lead` starts (0 if it starts none) and the
// least code point of that length, below which the form is overlong.
struct LeadRule {
    int length;
    long least;
};

LeadRule lead_rule(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, 0x10000};
    return {0, 0};
}

}  // namespace

long utf8_decode(const unsigned char *bytes, int available, int &used)
{
    used = 1;
    LeadRule rule = lead_rule(bytes[0]);
    if (rule.length == 0 || rule.length > available)
        return -1;
    if (rule.length == 1)
        return bytes[0];
    long point = bytes[0] & (0x7F >> rule.length);
    for (int i = 1; i < rule.length; i++) {
        if ((bytes[i] & 0xC0) != 0x80)
            return -1;
        point = point << 6 | (bytes[i] & 0x3F);
    }
    if (point < rule.least || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return -1;
    used = rule.length;
    return point;
}

bool is_utf8(const unsigned char *bytes, long length)
{
    for (long at = 0; at < length;) {
        int used;
        // A character is 4 bytes at most: no more need be offered.
        int available = length - at < 4 ? static_cast<int>(length - at) : 4;
        if (utf8_decode(bytes + at, available, used) < 0)
            return false;
        at += used;
    }
    return true;
}

int utf8_encode(unsigned int point, char *out)
{
    if (point < 0x80) {
        out[0] = static_cast<char>(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (point >> 6));
        out[1] = static_cast<char>(0x80 | (point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | ((point >> 12) & 0x0F));
    out[1] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (point & 0x3F));
    return 3;
}
