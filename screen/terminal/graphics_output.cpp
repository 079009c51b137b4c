/*
 * Gathers a frame's terminal bytes in one growing store. output_append copies raw bytes,
 * output_format prints a short command into a stack buffer and appends it, and output_clear
 * rewinds for the next frame. Once any piece fails, `failed` stays set and later appends do
 * nothing until output_clear.
 */
#include "screen/terminal/graphics_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "art/grow_array.h"

namespace {
constexpr int first_capacity = 64 * 1024;
constexpr int longest_command = 256;
}  // namespace

void output_append(GraphicsOutput *out, const char *bytes, int length)
{
    if (out->failed)
        return;
    // The sum is taken in long long so that used plus length cannot overflow int before it is
    // checked against the ceiling.
    long long wanted = static_cast<long long>(out->used) + length;
    if (wanted > graphics_output_ceiling || !grow_array(out->bytes, out->capacity, wanted, first_capacity)) {
        out->failed = true;
        return;
    }
    std::memcpy(out->bytes + out->used, bytes, static_cast<size_t>(length));
    out->used += length;
}

void output_format(GraphicsOutput *out, const char *format, ...)
{
    char command[longest_command];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(command, sizeof command, format, arguments);
    va_end(arguments);
    if (length < 0 || length >= longest_command) {
        out->failed = true;
        return;
    }
    output_append(out, command, length);
}

void output_clear(GraphicsOutput *out)
{
    out->used = 0;
    out->failed = false;
}
