#include "archive/member_path.h"

#include "art/cp437.h"

namespace {

// Bytes of the UTF-8 sequence at `bytes` (up to `end`), 0 when none is valid there.
int utf8_sequence(const unsigned char *bytes, const unsigned char *end)
{
    unsigned char lead = bytes[0];
    int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || end - bytes < length)
        return 0;
    for (int i = 1; i < length; i++)
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and points past Unicode.
    if ((lead == 0xE0 && bytes[1] < 0xA0) || (lead == 0xED && bytes[1] >= 0xA0) ||
        (lead == 0xF0 && bytes[1] < 0x90) || (lead == 0xF4 && bytes[1] >= 0x90))
        return 0;
    return length;
}

bool is_utf8(const unsigned char *bytes, long length)
{
    const unsigned char *end = bytes + length;
    while (bytes < end) {
        int step = utf8_sequence(bytes, end);
        if (step == 0)
            return false;
        bytes += step;
    }
    return true;
}

}  // namespace

long append_member_path(ByteStore &out, const char *raw, long length)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(raw);
    bool code_page = !is_utf8(bytes, length);
    long start = out.length;
    // Each character takes at most 3 bytes as UTF-8, and a separator 1.
    if (!reserve_bytes(out, start + 3 * length + 1))
        return -1;
    long part_start = start;   // where the part being written began
    for (long i = 0; i <= length; i++) {
        bool separator = i == length || bytes[i] == '/' || bytes[i] == '\\';
        if (!separator) {
            if (code_page && bytes[i] >= 0x80)
                out.length += cp437_to_utf8(bytes[i], reinterpret_cast<char *>(out.bytes + out.length));
            else
                out.bytes[out.length++] = bytes[i];
            continue;
        }
        long part_length = out.length - part_start;
        const unsigned char *part = out.bytes + part_start;
        bool dot = part_length == 1 && part[0] == '.';
        bool dot_dot = part_length == 2 && part[0] == '.' && part[1] == '.';
        if (part_length == 0 || dot || dot_dot) {
            out.length = part_start;
            if (dot_dot && part_start > start) {
                // Back over the separator and the part before it.
                long back = part_start - 1;
                while (back > start && out.bytes[back - 1] != '/')
                    back--;
                out.length = back;
            }
        } else {
            out.bytes[out.length++] = '/';
        }
        part_start = out.length;
    }
    // Every kept part ended in a separator; the last one goes.
    if (out.length > start)
        out.length--;
    return out.length - start;
}
