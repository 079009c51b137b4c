// TundraDraw: after the header, a byte 1 moves the cursor (row, then column,
// each 4 bytes most significant first); 2, 4 and 6 draw the character after
// them in a new foreground, background or both (each colour 4 bytes: 0, red,
// green, blue); any other byte is a character in the colours set last. The
// cursor moves on after each character and wraps at the row end.
#include "art/palette.h"
#include "art/stream_formats.h"

namespace {

constexpr unsigned char position_code = 1;
constexpr unsigned char foreground_code = 2;
constexpr unsigned char background_code = 4;
constexpr unsigned char both_code = 6;

int big_endian_32(const unsigned char *at)
{
    // The sign bit is dropped: the value stays positive, and the sink clamps it.
    return (at[0] & 0x7F) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

int rgb_of(const unsigned char *at)
{
    return at[1] << 16 | at[2] << 8 | at[3];
}

Rgb rgb_parts(int rgb)
{
    return {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
            static_cast<unsigned char>(rgb)};
}

// The attribute whose nibbles are the nearest VGA colours of the colours
// set, bright backgrounds included (TundraDraw pictures have no blink):
// found when they change, not for each character.
void find_nearest_attribute(StreamState &s)
{
    int foreground = nearest_vga_colour(rgb_parts(s.foreground_rgb), 16);
    int background = nearest_vga_colour(rgb_parts(s.background_rgb), 16);
    s.nearest = static_cast<unsigned char>(background << 4 | foreground);
}

void put_in_colour(const StreamState &s, unsigned char character, CellSink sink)
{
    CellAction put = put_action(character, s.nearest);
    put.foreground_rgb = s.foreground_rgb;
    put.background_rgb = s.background_rgb;
    sink(put);
}

}  // namespace

void tundra_byte(StreamState &s, unsigned char byte, CellSink sink)
{
    if (s.header_left > 0) {
        s.header_left--;
        return;
    }
    if (s.need == 0) {
        int need = byte == position_code ? 9 : byte == foreground_code || byte == background_code ? 6
                 : byte == both_code ? 10 : 0;
        if (need == 0) {
            put_in_colour(s, byte, sink);
            return;
        }
        s.need = need;
        s.held_count = 0;
    }
    s.held[s.held_count++] = byte;
    if (s.held_count < s.need)
        return;
    s.need = 0;
    const unsigned char *h = s.held;
    if (h[0] == position_code) {
        CellAction move = plain_action(CellMoveTo);
        move.row = big_endian_32(h + 1);
        move.column = big_endian_32(h + 5);
        sink(move);
        return;
    }
    if (h[0] == foreground_code || h[0] == both_code)
        s.foreground_rgb = rgb_of(h + 2);
    if (h[0] == background_code)
        s.background_rgb = rgb_of(h + 2);
    if (h[0] == both_code)
        s.background_rgb = rgb_of(h + 6);
    find_nearest_attribute(s);
    put_in_colour(s, h[1], sink);
}
