#include "art/layout_binary.h"

#include "art/cell_picture.h"
#include "art/picture_look.h"

namespace {

constexpr int vga_font_bytes = 256 * 16;   // 256 glyphs of 16 lines
constexpr int palette_bytes = 16 * 3;
constexpr int ega_palette_bytes = 64 * 3;
// The EGA's 64 colours of which the attribute colours 0 to 15 are, as its
// palette registers are set at start: brown is 20 (dark red, half green).
constexpr int ega_colour_of_attribute[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Pairs from `at` to `end` placed from cell 0 on, `columns` a row;
// returns the rows begun.
int place_pairs(const unsigned char *at, const unsigned char *end, int columns, int kept_columns)
{
    long long cell = 0;
    for (; end - at >= 2; at += 2, cell++) {
        int row = static_cast<int>(cell / columns);
        int column = static_cast<int>(cell % columns);
        if (column < kept_columns && !put_picture_cell(row, column, at[0], at[1]))
            break;
    }
    return static_cast<int>((cell + columns - 1) / columns);
}

}  // namespace

void layout_binary_text(const unsigned char *bytes, int length, int columns)
{
    if (columns < 1)
        columns = binary_text_default_columns;
    int kept = begin_cell_picture(columns);
    int rows = place_pairs(bytes, bytes + length, columns, kept);
    // Editors save whole rows: a few cells past the last are padding.
    int whole_rows = length / 2 / columns;
    end_cell_picture(whole_rows > 0 ? whole_rows : rows);
}

void layout_artworx(const unsigned char *bytes, int length)
{
    int kept = begin_cell_picture(artworx_columns);
    constexpr int head = 1 + ega_palette_bytes + vga_font_bytes;
    if (length < head) {
        end_cell_picture(0);
        return;
    }
    unsigned char levels[palette_bytes];
    for (int colour = 0; colour < 16; colour++)
        for (int part = 0; part < 3; part++)
            levels[colour * 3 + part] = bytes[1 + ega_colour_of_attribute[colour] * 3 + part];
    set_picture_palette(levels);
    set_picture_font(bytes + 1 + ega_palette_bytes, 16, 256);
    end_cell_picture(place_pairs(bytes + head, bytes + length, artworx_columns, kept));
}

// The bounds' width, unclamped: the cells are placed at it.
int icedraw_bounds_columns(const unsigned char *bytes, int length)
{
    if (length < icedraw_header_bytes)
        return artworx_columns;
    int left = little_endian_16(bytes + 4);
    int right = little_endian_16(bytes + 8);
    return right >= left ? right - left + 1 : artworx_columns;
}

int icedraw_columns(const unsigned char *bytes, int length)
{
    int columns = icedraw_bounds_columns(bytes, length);
    return columns < picture_column_limit ? columns : picture_column_limit;
}

void layout_icedraw(const unsigned char *bytes, int length)
{
    constexpr int tail = vga_font_bytes + palette_bytes;
    if (length < icedraw_header_bytes + tail) {
        begin_cell_picture(icedraw_columns(bytes, length));
        end_cell_picture(0);
        return;
    }
    int columns = icedraw_bounds_columns(bytes, length);
    int kept = begin_cell_picture(columns);
    const unsigned char *font = bytes + length - tail;
    set_picture_font(font, 16, 256);
    set_picture_palette(font + vga_font_bytes);

    // Cells are pairs; the pair 01h 00h starts a run: a count byte, a byte
    // that is no part of it (real files hold junk there: read as part of the
    // count, it adds a hundred rows), then the pair repeated.
    const unsigned char *at = bytes + icedraw_header_bytes;
    const unsigned char *end = font;
    long long cell = 0;
    bool room = true;
    while (room && end - at >= 2) {
        int count = 1;
        if (at[0] == 0x01 && at[1] == 0x00) {
            if (end - at < 6)
                break;
            count = at[2];
            at += 4;
        }
        for (int i = 0; i < count && room; i++, cell++) {
            int row = static_cast<int>(cell / columns);
            int column = static_cast<int>(cell % columns);
            room = column >= kept || put_picture_cell(row, column, at[0], at[1]);
        }
        at += 2;
    }
    end_cell_picture(static_cast<int>((cell + columns - 1) / columns));
}
