// The attribute controller's rules, one scan line at a time, a cell's eight
// glyph pixels from a table rather than bit by bit.
#include "pixels/vga_render.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "pixels/font.h"
#include "pixels/picture_render.h"

namespace {

// Codes C0h to DFh are the line-drawing characters whose strokes reach the
// right edge; the VGA repeats their eighth column so lines join across cells.
bool continues_ninth_column(unsigned char character)
{
    return character >= 0xC0 && character <= 0xDF;
}

// A glyph line's eight bits spread over eight bytes, 0xFF where a bit is set,
// the leftmost pixel first in memory: one AND picks the foreground's pixels
// and its complement the background's, for a whole cell at once.
struct GlyphMasks {
    std::uint64_t of_bits[256];
};

constexpr GlyphMasks make_glyph_masks()
{
    GlyphMasks masks = {};
    for (int bits = 0; bits < 256; bits++)
        for (int x = 0; x < 8; x++) {
            int byte = std::endian::native == std::endian::little ? x : 7 - x;
            if (bits & (0x80 >> x))
                masks.of_bits[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    return masks;
}

constexpr GlyphMasks glyph_masks = make_glyph_masks();

// A colour number in all eight bytes.
constexpr std::uint64_t every_byte = 0x0101010101010101ULL;

}  // namespace

bool blink_shown_in_frame(long frame_number)
{
    return (frame_number / blink_frames) % 2 == 0;
}

bool cursor_shown_in_frame(long frame_number)
{
    return (frame_number / cursor_blink_frames) % 2 == 0;
}

void render_cursor(const unsigned char *text_memory, int cell, int start_line, int end_line, int row_scan,
                   long frame_number, unsigned char *pixels)
{
    if (!cursor_shown_in_frame(frame_number) || cell < 0 || cell >= screen_columns * screen_rows)
        return;
    int row = cell / screen_columns;
    int column = cell % screen_columns;
    unsigned char foreground = text_memory[row * row_bytes + column * 2 + 1] & 0x0F;
    for (int line = start_line; line <= end_line && line < cell_height; line++) {
        int y = row * cell_height + line - row_scan;
        if (y < 0 || y >= screen_height)
            continue;
        unsigned char *out = pixels + y * screen_width + column * cell_width;
        for (int x = 0; x < cell_width; x++)
            out[x] = foreground;
    }
}

BitSeven bit_seven_in_frame(bool blink_enabled, long frame_number)
{
    if (!blink_enabled)
        return BitSevenBackground;
    return blink_shown_in_frame(frame_number) ? BitSevenBlinkShown : BitSevenBlinkHidden;
}

void render_scan_line(const unsigned char *row_cells, int columns, const Font &font, int glyph_line,
                      BitSeven bit_seven, unsigned char *pixels)
{
    unsigned char background_mask = bit_seven == BitSevenBackground ? 0x0F : 0x07;
    // Blinking cells in their hidden phase draw no glyph bits.
    unsigned char hidden_bit = bit_seven == BitSevenBlinkHidden ? 0x80 : 0x00;
    int width = font.width;
    for (int column = 0; column < columns; column++) {
        unsigned char character = row_cells[column * 2];
        unsigned char attribute = row_cells[column * 2 + 1];
        unsigned char foreground = attribute & 0x0F;
        unsigned char background = (attribute >> 4) & background_mask;
        unsigned bits = (attribute & hidden_bit) ? 0 : font.glyphs[character][glyph_line];
        std::uint64_t mask = glyph_masks.of_bits[bits];
        std::uint64_t eight = ((foreground * every_byte) & mask) | ((background * every_byte) & ~mask);
        unsigned char *out = pixels + column * width;
        std::memcpy(out, &eight, 8);
        if (width > 8)
            out[8] = (continues_ninth_column(character) && (bits & 0x01)) ? foreground : background;
    }
}

void render_screen(const unsigned char *text_memory, int row_scan, bool blink_enabled,
                   long frame_number, unsigned char *pixels)
{
    BitSeven bit_seven = bit_seven_in_frame(blink_enabled, frame_number);
    for (int y = 0; y < screen_height; y++) {
        // The first row_scan lines of row 0 are skipped; the 26th row (index 25)
        // fills the bottom.
        int line = y + row_scan;
        const unsigned char *row_cells = text_memory + (line / cell_height) * row_bytes;
        render_scan_line(row_cells, screen_columns, vga_font, line % cell_height, bit_seven,
                         pixels + y * screen_width);
    }
}

void render_screen_in_font(const unsigned char *text_memory, int row_scan, BitSeven bit_seven, const Font &font,
                           unsigned char *pixels)
{
    // A picture's own colours and glyphs are drawn by the same walk over the screen.
    render_picture_screen(text_memory, nullptr, row_scan, bit_seven, font, nullptr, pixels);
}

void render_rows(const unsigned char *cells, int columns, int row_count, const Font &font,
                 bool blink_enabled, unsigned char *pixels)
{
    BitSeven bit_seven = blink_enabled ? BitSevenBlinkShown : BitSevenBackground;
    int width = columns * font.width;
    for (int row = 0; row < row_count; row++)
        for (int line = 0; line < font.height; line++)
            render_scan_line(cells + row * 2 * columns, columns, font, line, bit_seven,
                             pixels + (row * font.height + line) * width);
}
