#include "art/printable.h"

namespace {

char printable(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
}

}  // namespace

void print_printable(std::FILE *stream, const char *text)
{
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; c++)
        std::fputc(printable(*c), stream);
}

void copy_printable(char *out, int capacity, const char *text)
{
    if (capacity <= 0)
        return;
    int length = 0;
    for (; text[length] != 0 && length < capacity - 1; length++)
        out[length] = printable(static_cast<unsigned char>(text[length]));
    out[length] = 0;
}
