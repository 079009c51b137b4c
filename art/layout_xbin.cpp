#include "art/layout_xbin.h"

#include "art/cell_picture.h"
#include "art/picture_look.h"

namespace {

constexpr int palette_bytes = 48;

// The run-length data: each run starts with a byte whose top two bits say
// what repeats (00 nothing, 01 the character, 10 the attribute, 11 both)
// and whose low six bits are the run's length less one.
struct Cells {
    const unsigned char *at;
    const unsigned char *end;
    int columns;        // the picture's width
    int kept_columns;   // of them, what the Canvas holds
    long long cell;     // cells placed so far
    long long cells;    // cells the picture has
};

bool place(Cells &c, unsigned char character, unsigned char attribute)
{
    int row = static_cast<int>(c.cell / c.columns);
    int column = static_cast<int>(c.cell % c.columns);
    c.cell++;
    if (column < c.kept_columns)
        return put_picture_cell(row, column, character, attribute);
    return true;
}

void read_runs(Cells &c)
{
    while (c.at < c.end && c.cell < c.cells) {
        unsigned char head = *c.at++;
        int kind = head >> 6;
        int count = (head & 0x3F) + 1;
        // What repeats comes once, before the run.
        int fixed = kind == 3 ? 2 : kind == 0 ? 0 : 1;
        if (c.end - c.at < fixed)
            return;
        unsigned char character = c.at[0];
        unsigned char attribute = kind == 3 ? c.at[1] : c.at[0];
        c.at += fixed;
        for (int i = 0; i < count && c.cell < c.cells; i++) {
            int varying = kind == 3 ? 0 : kind == 0 ? 2 : 1;
            if (c.end - c.at < varying)
                return;
            if (kind == 0) {
                character = c.at[0];
                attribute = c.at[1];
            } else if (kind == 1) {
                attribute = c.at[0];
            } else if (kind == 2) {
                character = c.at[0];
            }
            c.at += varying;
            if (!place(c, character, attribute))
                return;
        }
    }
}

void read_raw(Cells &c)
{
    while (c.end - c.at >= 2 && c.cell < c.cells) {
        if (!place(c, c.at[0], c.at[1]))
            return;
        c.at += 2;
    }
}

bool has_header(const unsigned char *bytes, int length)
{
    return length >= xbin_header_bytes && bytes[0] == 'X' && bytes[1] == 'B' && bytes[2] == 'I' &&
           bytes[3] == 'N' && bytes[4] == 0x1A;
}

}  // namespace

int xbin_columns(const unsigned char *bytes, int length)
{
    int columns = has_header(bytes, length) ? little_endian_16(bytes + 5) : 1;
    return columns < 1 ? 1 : columns < picture_column_limit ? columns : picture_column_limit;
}

bool xbin_asks_ice_colours(const unsigned char *bytes, int length)
{
    return has_header(bytes, length) && (bytes[10] & xbin_flag_non_blink) != 0;
}

void layout_xbin(const unsigned char *bytes, int length)
{
    if (!has_header(bytes, length)) {
        begin_cell_picture(1);
        end_cell_picture(0);
        return;
    }
    int columns = little_endian_16(bytes + 5);
    int rows = little_endian_16(bytes + 7);
    int font_height = bytes[9];
    unsigned char flags = bytes[10];
    Cells c = {bytes + xbin_header_bytes, bytes + length, columns, 0, 0,
               static_cast<long long>(columns) * rows};
    c.kept_columns = begin_cell_picture(columns > 0 ? columns : 1);
    if ((flags & xbin_flag_palette) && c.end - c.at >= palette_bytes) {
        set_picture_palette(c.at);
        c.at += palette_bytes;
    } else if (flags & xbin_flag_palette) {
        c.at = c.end;
    }
    if (flags & xbin_flag_font) {
        int glyphs = flags & xbin_flag_512_characters ? 512 : 256;
        // A height of 0 is no font at all; one above what a glyph holds is
        // read past and not used.
        long long font_bytes = static_cast<long long>(glyphs) * font_height;
        if (c.end - c.at < font_bytes) {
            c.at = c.end;
        } else {
            if (font_height >= 1 && font_height <= picture_font_line_limit)
                set_picture_font(c.at, font_height, glyphs);
            c.at += font_bytes;
        }
    }
    if (columns > 0) {
        if (flags & xbin_flag_compressed)
            read_runs(c);
        else
            read_raw(c);
    }
    end_cell_picture(columns > 0 ? rows : 0);
}
