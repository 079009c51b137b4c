#include "archive/member_path.h"

#include "art/cp437.h"
#include "art/utf8.h"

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
