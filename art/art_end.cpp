#include "art/art_end.h"

#include <cstring>

namespace {

constexpr unsigned char end_of_file = 0x1A;

bool begins_with(const unsigned char *bytes, int at, int length, const char *text)
{
    int size = static_cast<int>(std::strlen(text));
    return length - at >= size && std::memcmp(bytes + at, text, static_cast<size_t>(size)) == 0;
}

// The first 1Ah in bytes `from` to `to`, or `to`.
int find_end_of_file(const unsigned char *bytes, int from, int to)
{
    if (to <= from)
        return to;
    const void *found = std::memchr(bytes + from, end_of_file, static_cast<size_t>(to - from));
    return found ? static_cast<int>(static_cast<const unsigned char *>(found) - bytes) : to;
}

}  // namespace

int ansi_art_end(const unsigned char *bytes, int length, int record_start)
{
    return find_end_of_file(bytes, 0, record_start < length ? record_start : length);
}

int text_art_end(const unsigned char *bytes, int length, int record_start)
{
    int end = record_start < length ? record_start : length;
    for (int run = find_end_of_file(bytes, 0, end); run < end; run = find_end_of_file(bytes, run, end)) {
        int after = run;
        while (after < length && bytes[after] == end_of_file)
            after++;
        if (after == length || begins_with(bytes, after, length, "SAUCE00") ||
            begins_with(bytes, after, length, "COMNT"))
            return run;
        run = after;
    }
    // A run right before the record is one of those above: the record
    // begins with one of the two marks.
    return end;
}
