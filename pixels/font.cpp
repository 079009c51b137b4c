// Console fonts come as PSF files: a header, the glyph bitmaps and often a
// table of the Unicode characters each glyph shows. Where that table is given
// it decides which glyph stands for which code, so a font whose glyphs are
// ordered differently still draws the right characters; a file without one
// holds its glyphs in the order of a known code page.
#include "pixels/font.h"

#include <cstring>

#include "art/code_pages.h"
#include "art/picture_font.h"
#include "art/utf8.h"
#include "pixels/font_file.h"

Font vga_font = {9, glyph_height, {}};

namespace {

constexpr int font_file_capacity = 65536;   // bytes; an 8x16 font of 512 glyphs with its table is ~12 KB
constexpr int most_glyphs = 512;            // PSF1 holds 256 or 512; larger PSF2 fonts are refused

unsigned char font_file[font_file_capacity];   // the decompressed file, 0 to capacity bytes

// Where a parsed font's parts lie within the file bytes.
struct PsfLayout {
    int glyphs_offset;   // byte offset of glyph 0
    int glyph_total;     // glyphs in the file, 1 to most_glyphs
    int glyph_bytes;     // bytes per glyph, which is its height: the glyphs are 8 pixels wide
    int table_offset;    // byte offset of the Unicode table, -1 if none
    bool utf8_table;     // PSF2 tables are UTF-8, PSF1 tables UCS-2
};

// Where each code's glyph comes from while a glyph set is gathered.
struct Placement {
    const unsigned short *points;   // the character each code shows
    int map;                        // the CharacterMap of `points`
    bool taken[glyph_count];        // placed from an earlier file: stays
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
        return layout.glyph_bytes >= 1 && layout.glyph_bytes <= glyph_line_limit;
    }
    if (length >= 32 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
        int header_size = read_u32(data + 8);
        int flags = read_u32(data + 12);
        int total = read_u32(data + 16);
        int bytes = read_u32(data + 20);
        int height = read_u32(data + 24);
        int width = read_u32(data + 28);
        if (width != 8 || height < 1 || height > glyph_line_limit || bytes != height)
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

// Which glyph of the file draws each code whose character the table names.
// A glyph at the code's own place wins over one found earlier elsewhere
// where the file is ordered by the map itself.
void place_glyphs_by_table(const unsigned char *data, int length, const PsfLayout &layout, bool own_order,
                           const Placement &placement, int glyph_of_code[glyph_count])
{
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
            if (placement.points[code] != entry || placement.taken[code])
                continue;
            if (glyph_of_code[code] < 0 || (own_order && glyph == code))
                glyph_of_code[code] = glyph;
        }
    }
}

// A file without a table: each code's character where the file's own code
// page has it, its own place first.
void place_glyphs_by_order(const unsigned short *order_points, const Placement &placement,
                           int glyph_of_code[glyph_count])
{
    for (int code = 0; code < glyph_count; code++) {
        if (placement.taken[code])
            continue;
        unsigned short point = placement.points[code];
        if (order_points[code] == point) {
            glyph_of_code[code] = code;
            continue;
        }
        for (int glyph = 0; glyph < glyph_count; glyph++)
            if (order_points[glyph] == point) {
                glyph_of_code[code] = glyph;
                break;
            }
    }
}

// Places the glyphs of one file's bytes into `font` for the codes not yet
// taken, and marks them taken. `order`: the CharacterMap the file's glyphs
// are in where it has no table (-1: unknown). `keep_places`: codes the
// table leaves out take the glyph at their own place (the file is in the
// map's own order). False when the bytes are no font of `height` lines.
bool place_file_glyphs(const unsigned char *data, int length, int height, int order, bool keep_places,
                       Placement &placement, Font &font)
{
    PsfLayout layout;
    if (!parse_header(data, length, layout) || layout.glyph_bytes != height || layout.glyph_total < glyph_count ||
        layout.glyphs_offset + layout.glyph_total * layout.glyph_bytes > length)
        return false;
    int glyph_of_code[glyph_count];
    for (int code = 0; code < glyph_count; code++)
        glyph_of_code[code] = -1;
    if (layout.table_offset >= 0)
        place_glyphs_by_table(data, length, layout, order == placement.map, placement, glyph_of_code);
    else if (order >= 0)
        place_glyphs_by_order(character_map_points(order), placement, glyph_of_code);
    for (int code = 0; code < glyph_count; code++) {
        if (glyph_of_code[code] < 0 && keep_places && !placement.taken[code])
            glyph_of_code[code] = code;
        if (glyph_of_code[code] < 0)
            continue;
        std::memcpy(font.glyphs[code], data + layout.glyphs_offset + glyph_of_code[code] * layout.glyph_bytes,
                    static_cast<size_t>(height));
        placement.taken[code] = true;
    }
    return true;
}

// The file's decompressed bytes in font_file: their length, or -1.
int read_into_font_file(const char *path)
{
    return read_font_file(path, font_file, font_file_capacity);
}

// Code 0 shows as a blank whatever the font keeps in its first glyph.
void blank_code_zero(Font &font)
{
    std::memcpy(font.glyphs[0], font.glyphs[0x20], sizeof font.glyphs[0]);
}

}  // namespace

bool parse_psf_font(const unsigned char *data, int length)
{
    static Font parsed;
    parsed = {vga_font.width, glyph_height, {}};
    Placement placement = {character_map_points(MapCp437), MapCp437, {}};
    if (!place_file_glyphs(data, length, glyph_height, MapCp437, true, placement, parsed))
        return false;
    blank_code_zero(parsed);
    vga_font = parsed;
    return true;
}

bool load_font(const char *path)
{
    int length = read_into_font_file(path);
    return length > 0 && parse_psf_font(font_file, length);
}

bool load_font_face(const FontFace &face, int letter_width, Font &font)
{
    const FontFamilyInfo &family = font_families[face.family];
    font.width = letter_width;
    font.height = family.glyph_height;
    std::memset(font.glyphs, 0, sizeof font.glyphs);
    Placement placement = {character_map_points(face.map), face.map, {}};
    for (int index = 0; index < family.file_count; index++) {
        const FontFile &file = family.files[index];
        int length = read_into_font_file(file.path);
        bool placed = length > 0 && place_file_glyphs(font_file, length, family.glyph_height, file.order,
                                                      index == 0 && file.order == face.map, placement, font);
        // Later files only add characters the first lacks.
        if (!placed && index == 0)
            return false;
    }
    blank_code_zero(font);
    if (family.height != family.glyph_height)
        stretch_font_lines(font, family.height);
    return true;
}

bool load_picture_font(const PictureFont &picture, bool stretched, Font &font)
{
    if (!load_font_face(picture.face, picture.letter_width, font))
        return false;
    if (stretched)
        stretch_font_lines(font, aspect_height(font.height));
    return true;
}

bool same_picture_font(const PictureFont &a, const PictureFont &b)
{
    return a.face.family == b.face.family && a.face.map == b.face.map && a.letter_width == b.letter_width &&
           a.stretched == b.stretched;
}

bool picture_font_is_vga(const PictureFont &picture)
{
    return picture.face.family == default_font_face.family && picture.face.map == default_font_face.map &&
           picture.letter_width == vga_font.width;
}

int aspect_height(int height)
{
    // 1.35 = (720 * 3 / 4) / 400, rounded to whole lines.
    int stretched = (height * 135 + 50) / 100;
    return stretched > glyph_line_limit ? glyph_line_limit : stretched;
}

void stretch_font_lines(Font &font, int height)
{
    if (height > glyph_line_limit)
        height = glyph_line_limit;
    if (height <= font.height)
        return;
    for (int code = 0; code < glyph_count; code++) {
        unsigned char lines[glyph_line_limit];
        for (int line = 0; line < height; line++)
            lines[line] = font.glyphs[code][line * font.height / height];
        std::memcpy(font.glyphs[code], lines, static_cast<size_t>(height));
    }
    font.height = height;
}
