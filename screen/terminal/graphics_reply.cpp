// Parses the answers by their framing alone: ESC _ ... ESC \ for kitty,
// ESC [ parameters final for the rest, so a reply of any terminal is
// consumed whole and never shows up later as keys.
#include "screen/terminal/graphics_reply.h"

#include <cstring>

namespace {

constexpr int largest_value = 100000;   // numbers stop growing here
constexpr int most_parameters = 16;

// ESC _ G ... ESC \ starting at `at`: the length taken, 0 when cut off.
int read_kitty_answer(const unsigned char *bytes, int length, int at, GraphicsReply *reply)
{
    int end = at + 2;
    while (end + 1 < length && !(bytes[end] == 0x1B && bytes[end + 1] == '\\'))
        end++;
    if (end + 1 >= length)
        return 0;
    // "Gi=31;OK": our query's id and a plain OK.
    const char expected[] = "Gi=31;OK";
    int body = end - (at + 2);
    if (body == static_cast<int>(sizeof expected) - 1
        && std::memcmp(bytes + at + 2, expected, sizeof expected - 1) == 0)
        reply->kitty = true;
    return end + 2 - at;
}

// ESC [ ... final starting at `at`: the length taken, 0 when cut off.
int read_control_answer(const unsigned char *bytes, int length, int at, GraphicsReply *reply)
{
    int values[most_parameters] = {};
    int count = 0;
    bool private_marker = false;
    int i = at + 2;
    if (i < length && bytes[i] == '?') {
        private_marker = true;
        i++;
    }
    for (; i < length; i++) {
        unsigned char byte = bytes[i];
        if (byte >= '0' && byte <= '9') {
            if (count == 0)
                count = 1;
            if (count <= most_parameters && values[count - 1] < largest_value)
                values[count - 1] = values[count - 1] * 10 + (byte - '0');
        } else if (byte == ';') {
            count = count == 0 ? 2 : count + 1;
        } else if (byte >= 0x40 && byte <= 0x7E) {
            break;
        } else if (byte < 0x20 || byte > 0x7E) {
            return i - at;   // not an answer: what came so far is dropped
        }
    }
    if (i >= length)
        return 0;
    if (count > most_parameters)
        count = most_parameters;
    unsigned char final = bytes[i];
    if (final == 'c' && private_marker) {
        reply->attributes = true;
        for (int k = 1; k < count; k++)
            if (values[k] == 4)
                reply->sixel = true;
    } else if (final == 't' && count >= 3 && values[1] > 0 && values[2] > 0) {
        if (values[0] == 6) {
            reply->cell_height = values[1];
            reply->cell_width = values[2];
        } else if (values[0] == 4) {
            reply->window_height = values[1];
            reply->window_width = values[2];
        }
    }
    return i + 1 - at;
}

}  // namespace

int read_graphics_reply(const unsigned char *bytes, int length, GraphicsReply *reply)
{
    int at = 0;
    while (at < length) {
        if (bytes[at] != 0x1B) {
            at++;
            continue;
        }
        if (at + 1 >= length)
            return at;
        int taken = 0;
        if (bytes[at + 1] == '_')
            taken = read_kitty_answer(bytes, length, at, reply);
        else if (bytes[at + 1] == '[')
            taken = read_control_answer(bytes, length, at, reply);
        else
            taken = 1;
        if (taken == 0)
            return at;
        at += taken;
    }
    return at;
}
