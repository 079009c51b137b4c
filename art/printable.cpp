/*
 * Turns outside text into printable ASCII. print_printable writes it to a stream and shortens long
 * names. copy_printable writes it into a buffer. is_invisible_format tests one code point.
 */
#include "art/printable.h"

#include <cstring>

namespace {

char printable(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
}

}  // namespace

void print_printable(std::FILE *stream, const char *text)
{
    // For a 200-byte name, bytes 0 to 111 are printed, then "...", then the loop jumps to byte 160
    // and prints the last 40. That makes 155 characters in all.
    constexpr size_t shown_start = printed_name_limit - 48;
    constexpr size_t shown_end = 40;
    size_t length = std::strlen(text);
    for (size_t at = 0; at < length; at++) {
        if (length > printed_name_limit && at == shown_start) {
            std::fputs("...", stream);
            at = length - shown_end;
        }
        std::fputc(printable(static_cast<unsigned char>(text[at])), stream);
    }
}

void copy_printable(char *out, int capacity, const char *text)
{
    // A capacity of zero or less writes nothing, not even a terminator.
    if (capacity <= 0)
        return;
    int length = 0;
    for (; text[length] != 0 && length < capacity - 1; length++)
        out[length] = printable(static_cast<unsigned char>(text[length]));
    out[length] = 0;
}

bool is_invisible_format(long c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}
