// Each named font draws the glyphs of its source file: a few characters of
// each are looked up here, in the file itself, by their Unicode table.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "art/code_pages.h"
#include "art/picture_font.h"
#include "pixels/font.h"

namespace {

// A console font file as read here: its glyphs and, for each, the
// characters its table names (or its place, in `order`, without a table).
struct SourceFont {
    int height = 0;
    std::vector<unsigned char> glyphs;
    std::vector<std::vector<unsigned int>> characters;
};

// Reads the file through gzopen, which also reads a file that is not gzip-compressed, and returns
// a font of height 0 with no glyphs if it cannot be opened; without a known magic, count stays 0
// and the result is just as empty.
SourceFont read_source(const char *path, int order)
{
    SourceFont font;
    gzFile file = gzopen(path, "rb");
    if (file == nullptr)
        return font;
    // At most 1 << 20 (1048576) bytes are read, and the buffer is cut to what was read, or to
    // nothing on a read error.
    std::vector<unsigned char> bytes(1 << 20);
    int length = gzread(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    size_t offset = 0;
    size_t count = 0;
    bool table = false;
    bool utf8 = false;
    // PSF1 header: bit 0 of the mode byte selects 512 glyphs instead of 256, bits 1 and 2 mark a
    // Unicode table, and byte 3 is the bytes per glyph, one per scan line.
    if (bytes.size() > 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        font.height = bytes[3];
        count = (bytes[2] & 1) ? 512 : 256;
        table = (bytes[2] & 6) != 0;
        offset = 4;
    } else if (bytes.size() > 32 && bytes[0] == 0x72) {
        // Little-endian header fields: the header size at 8, the flags at 12, the glyph count at
        // 16 and the height at 24, each assembled from its low three bytes.
        auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16; };
        offset = u32(8);
        table = u32(12) & 1;
        count = u32(16);
        font.height = u32(24);
        utf8 = true;
    }
    // Each glyph takes `height` bytes, so glyph g is bytes offset + g * height up to offset + (g +
    // 1) * height; the table follows the last glyph.
    font.glyphs.assign(bytes.begin() + static_cast<long>(offset),
                       bytes.begin() + static_cast<long>(offset + count * font.height));
    font.characters.resize(count);
    size_t at = offset + count * font.height;
    bool in_sequence = false;
    // Walks the table one glyph entry at a time until `count` entries have ended or the bytes run
    // out; PSF1 entries are 16-bit little-endian values, PSF2 entries are UTF-8.
    for (size_t glyph = 0; table && glyph < count && at < bytes.size();) {
        unsigned int value = 0;
        if (!utf8) {
            value = bytes[at] | bytes[at + 1] << 8;
            at += 2;
        } else if (bytes[at] >= 0xFE) {
            value = bytes[at] == 0xFF ? 0xFFFF : 0xFFFE;
            at++;
        } else {
            // The lead byte gives the number of continuation bytes and keeps its low bits; E2 94
            // 80 gives 0x02, then 0x94, then 0x2500.
            int extra = bytes[at] < 0x80 ? 0 : bytes[at] < 0xE0 ? 1 : bytes[at] < 0xF0 ? 2 : 3;
            value = extra == 0 ? bytes[at] : bytes[at] & (0x3F >> extra);
            for (int i = 1; i <= extra; i++)
                value = value << 6 | (bytes[at + i] & 0x3F);
            at += static_cast<size_t>(extra) + 1;
        }
        // Characters after 0xFFFE combine into one: they name no glyph alone.
        if (value == 0xFFFF) {
            // The end mark closes this glyph's entry, so later values name the next glyph and any
            // sequence ends with it.
            glyph++;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            font.characters[glyph].push_back(value);
        }
    }
    // Without a table, the glyph at place g names whatever character `order`'s code page puts at
    // g, for the first 256 places only.
    if (!table)
        for (size_t glyph = 0; glyph < count && glyph < 256; glyph++)
            font.characters[glyph].push_back(character_map_points(order)[glyph]);
    return font;
}

// The glyph of `character` in the source: its scan lines, empty if none.
std::vector<unsigned char> source_glyph(const SourceFont &font, unsigned int character)
{
    // The lowest-numbered glyph naming the character wins when several do.
    for (size_t glyph = 0; glyph < font.characters.size(); glyph++)
        for (unsigned int named : font.characters[glyph])
            if (named == character)
                return {font.glyphs.begin() + static_cast<long>(glyph * font.height),
                        font.glyphs.begin() + static_cast<long>((glyph + 1) * font.height)};
    return {};
}

}  // namespace

// For each case, the named face's glyph at each of four codes must equal the source glyph of the
// character that the face's code page puts at that code; a name may be checked against more than
// one source.
TEST(FontFaces, EachNamedFontDrawsItsSourceGlyphs)
{
    struct Case {
        const char *name;
        const char *source;
        int order;             // the source's code page where it has no table
        // Codes in the face's own code page, each turned into a character through face.map.
        unsigned char codes[4];
    };
    const Case cases[] = {
        {"IBM VGA", "/usr/share/consolefonts/default8x16.psf.gz", MapCp437, {0x41, 0xB1, 0xDB, 0xE9}},
        {"IBM VGA50", "/usr/share/consolefonts/Uni2-VGA8.psf.gz", -1, {0x41, 0xB1, 0xC5, 0x01}},
        {"IBM VGA50", "/usr/share/consolefonts/cp865-8x8.psf.gz", MapCp865, {0x9E, 0xA9, 0xEC, 0xF0}},
        {"IBM EGA", "/usr/share/consolefonts/Uni2-VGA14.psf.gz", -1, {0x41, 0xB2, 0xCE, 0x03}},
        {"IBM EGA43", "/usr/share/consolefonts/Uni2-VGA8.psf.gz", -1, {0x67, 0xB0, 0xDF, 0xFE}},
        {"IBM VGA 850", "/usr/share/consolefonts/Uni2-VGA16.psf.gz", -1, {0x9B, 0x9D, 0xD0, 0xE7}},
        {"IBM VGA 850", "/usr/share/consolefonts/default8x16.psf.gz", MapCp437, {0x41, 0xB0, 0xDB, 0x82}},
        {"IBM EGA 866", "/usr/share/consolefonts/Uni2-VGA14.psf.gz", -1, {0x80, 0xA0, 0xE0, 0xDB}},
        {"IBM VGA 737", "/usr/share/consolefonts/FullGreek-VGA16.psf.gz", -1, {0x80, 0xE1, 0xE0, 0xEA}},
        {"Amiga Topaz 1+", "/usr/share/consolefonts/default8x16.psf.gz", MapCp437, {0x41, 0xC4, 0xE9, 0xFC}},
        {"Amiga MicroKnight", "/usr/share/consolefonts/Uni2-VGA16.psf.gz", -1, {0xC3, 0xD0, 0xDE, 0xFE}},
    };
    for (const Case &c : cases) {
        FontFace face = {};
        ASSERT_TRUE(font_face_named(c.name, face)) << c.name;
        static Font font;
        ASSERT_TRUE(load_font_face(face, 8, font)) << c.name << ": install console-data and console-setup-linux";
        SourceFont source = read_source(c.source, c.order);
        // Heights must match first, because each comparison covers only the source glyph's
        // `height` bytes.
        ASSERT_EQ(source.height, font.height) << c.name;
        for (unsigned char code : c.codes) {
            std::vector<unsigned char> expected = source_glyph(source, character_map_points(face.map)[code]);
            ASSERT_FALSE(expected.empty()) << c.name << " code " << int(code) << " in " << c.source;
            EXPECT_EQ(std::memcmp(font.glyphs[code], expected.data(), expected.size()), 0)
                << c.name << " code " << int(code);
        }
    }
}

TEST(FontFaces, CellsAndStretching)
{
    static Font font;
    FontFace face = {};
    ASSERT_TRUE(font_face_named("IBM VGA25G", face));
    ASSERT_TRUE(load_font_face(face, 8, font));
    EXPECT_EQ(font.height, 19);
    EXPECT_EQ(font.width, 8);
    // The 8x16 glyphs, lines repeated: the full block fills all 19.
    for (int line = 0; line < 19; line++)
        EXPECT_EQ(font.glyphs[0xDB][line], 0xFF) << line;
    // Loads vga_font, the unstretched source the 19-line glyphs are compared against.
    ASSERT_TRUE(load_font(console_font_path));
    for (int line = 0; line < 19; line++)
        EXPECT_EQ(font.glyphs[0x41][line], vga_font.glyphs[0x41][line * 16 / 19]) << line;

    PictureFont picture = picture_font_for(nullptr, {});
    ASSERT_TRUE(load_picture_font(picture, true, font));
    // 8 * 1.35 = 10.8 rounds to 11 and 14 * 1.35 = 18.9 to 19, while glyph_line_limit stays as it
    // is.
    EXPECT_EQ(font.height, 22) << "16 lines at 1.35, to the nearest line";
    EXPECT_EQ(font.width, 9);
    EXPECT_EQ(aspect_height(8), 11);
    EXPECT_EQ(aspect_height(14), 19);
    EXPECT_EQ(aspect_height(glyph_line_limit), glyph_line_limit);
    // Unstretched, the picture font is byte for byte the glyphs just loaded from the console font.
    ASSERT_TRUE(load_picture_font(picture, false, font));
    EXPECT_EQ(std::memcmp(font.glyphs, vga_font.glyphs, sizeof font.glyphs), 0)
        << "IBM VGA by name is the VGA's own font";
}
