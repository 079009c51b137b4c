// Console fonts come as PSF files: a header, the glyph bitmaps and often a
// table of the Unicode characters each glyph shows. Where that table is given
// it decides which glyph stands for which code page 437 code, so a font whose
// glyphs are ordered differently still draws the right characters.
#include "pixels/font.h"

#include <zlib.h>

#include <cstring>

#include "art/cp437.h"
#include "art/utf8.h"

Font vga_font = {9, glyph_height, {}};

namespace {

constexpr int font_file_capacity = 65536;   // bytes; an 8x16 font of 512 glyphs with its table is ~12 KB
constexpr int most_glyphs = 512;            // PSF1 holds 256 or 512; larger PSF2 fonts are refused

unsigned char font_file[font_file_capacity];   // the decompressed file, 0 to capacity bytes

// Where a parsed font's parts lie within the file bytes.
struct PsfLayout {
    int glyphs_offset;   // byte offset of glyph 0
    int glyph_total;     // glyphs in the file, 1 to most_glyphs
    int glyph_bytes;     // bytes per glyph: 16 for an 8x16 font
    int table_offset;    // byte offset of the Unicode table, -1 if none
    bool utf8_table;     // PSF2 tables are UTF-8, PSF1 tables UCS-2
};

int read_u32(const unsigned char *bytes)
{
    return static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                            static_cast<unsigned>(bytes[3] & 0x7F) << 24);
}

bool parse_header(const unsigned char *data, int length, PsfLayout &layout)
{
    if (length >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        int mode = data[2];
        layout.glyphs_offset = 4;
        layout.glyph_total = (mode & 0x01) ? 512 : 256;
        layout.glyph_bytes = data[3];
        layout.utf8_table = false;
        bool has_table = (mode & 0x06) != 0;
        layout.table_offset = has_table ? 4 + layout.glyph_total * layout.glyph_bytes : -1;
        return layout.glyph_bytes == glyph_height;
    }
    if (length >= 32 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
        int header_size = read_u32(data + 8);
        int flags = read_u32(data + 12);
        int total = read_u32(data + 16);
        int bytes = read_u32(data + 20);
        int height = read_u32(data + 24);
        int width = read_u32(data + 28);
        if (width != 8 || height != glyph_height || bytes != glyph_height)
            return false;
        if (total < 1 || total > most_glyphs || header_size < 32 || header_size > length)
            return false;
        layout.glyphs_offset = header_size;
        layout.glyph_total = total;
        layout.glyph_bytes = bytes;
        layout.utf8_table = true;
        layout.table_offset = (flags & 1) ? header_size + total * bytes : -1;
        return true;
    }
    return false;
}

// One character of the table at `position`: its code point, or a marker
// (0xFFFE starts a sequence, 0xFFFF ends a glyph's list). Advances position;
// -1 at the end of the data. A byte of a UTF-8 table that is not a whole,
// valid character names no character: 0xFFFD, which no code shows.
long next_table_entry(const unsigned char *data, int length, bool utf8, int &position)
{
    if (position >= length)
        return -1;
    if (!utf8) {
        if (position + 1 >= length)
            return -1;
        long value = data[position] | data[position + 1] << 8;
        position += 2;
        return value;
    }
    unsigned char lead = data[position];
    if (lead == 0xFF || lead == 0xFE) {
        position++;
        return lead == 0xFF ? 0xFFFF : 0xFFFE;
    }
    int used = 1;
    long value = utf8_decode(data + position, length - position, used);
    position += used;
    return value < 0 ? 0xFFFD : value;
}

// Which glyph of the file draws each code: its own place unless the table says
// another glyph shows that code's character.
void place_glyphs_by_table(const unsigned char *data, int length, const PsfLayout &layout,
                           int glyph_of_code[glyph_count])
{
    bool placed[glyph_count] = {};
    int position = layout.table_offset;
    int glyph = 0;
    bool in_sequence = false;   // characters after 0xFFFE combine; they name no single glyph
    while (glyph < layout.glyph_total) {
        long entry = next_table_entry(data, length, layout.utf8_table, position);
        if (entry < 0)
            break;
        if (entry == 0xFFFF) {
            glyph++;
            in_sequence = false;
            continue;
        }
        if (entry == 0xFFFE) {
            in_sequence = true;
            continue;
        }
        if (in_sequence)
            continue;
        for (int code = 0; code < glyph_count; code++) {
            if (cp437_code_points[code] != entry)
                continue;
            // A glyph at the code's own place wins over one found earlier elsewhere.
            if (!placed[code] || glyph == code) {
                glyph_of_code[code] = glyph;
                placed[code] = true;
            }
        }
    }
}

}  // namespace

bool parse_psf_font(const unsigned char *data, int length)
{
    PsfLayout layout;
    if (!parse_header(data, length, layout))
        return false;
    if (layout.glyph_total < glyph_count ||
        layout.glyphs_offset + layout.glyph_total * layout.glyph_bytes > length)
        return false;

    int glyph_of_code[glyph_count];
    for (int code = 0; code < glyph_count; code++)
        glyph_of_code[code] = code;
    if (layout.table_offset >= 0)
        place_glyphs_by_table(data, length, layout, glyph_of_code);
    // Code 0 shows as a blank whatever the font keeps in its first glyph.
    glyph_of_code[0] = glyph_of_code[0x20];

    for (int code = 0; code < glyph_count; code++)
        std::memcpy(vga_font.glyphs[code], data + layout.glyphs_offset + glyph_of_code[code] * layout.glyph_bytes,
                    glyph_height);
    return true;
}

bool load_font(const char *path)
{
    gzFile file = gzopen(path, "rb");
    if (file == nullptr)
        return false;
    int length = gzread(file, font_file, font_file_capacity);
    gzclose(file);
    if (length <= 0)
        return false;
    return parse_psf_font(font_file, length);
}
