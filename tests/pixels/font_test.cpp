// The font decides every pixel of every glyph: it must come from the console
// font file, and land at the code page 437 codes even when the file orders
// its glyphs differently.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pixels/font.h"

namespace {

// A PSF1 font of 256 glyphs whose glyph g has every scan line equal to g, so a
// glyph's origin can be read from any of its lines.
std::vector<unsigned char> numbered_psf1(bool with_table)
{
    std::vector<unsigned char> file = {0x36, 0x04, static_cast<unsigned char>(with_table ? 0x02 : 0x00), 16};
    for (int glyph = 0; glyph < 256; glyph++)
        file.insert(file.end(), 16, static_cast<unsigned char>(glyph));
    return file;
}

void add_ucs2(std::vector<unsigned char> &file, unsigned int value)
{
    file.push_back(static_cast<unsigned char>(value & 0xFF));
    file.push_back(static_cast<unsigned char>(value >> 8));
}

}  // namespace

TEST(Font, ConsoleFontHasTheVgaGlyphs)
{
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    const unsigned char letter_a[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                        0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(vga_font.glyphs[0x41], letter_a, 16), 0);
    // Horizontal line (C4h) on the middle scan line; full block (DBh) everywhere.
    EXPECT_EQ(vga_font.glyphs[0xC4][7], 0xFF);
    EXPECT_EQ(vga_font.glyphs[0xC4][6], 0x00);
    for (int line = 0; line < 16; line++) {
        EXPECT_EQ(vga_font.glyphs[0xDB][line], 0xFF);
        EXPECT_EQ(vga_font.glyphs[0][line], 0x00) << "code 0 shows blank";
    }
}

TEST(Font, TablePlacesGlyphsByCharacter)
{
    // A table that lists glyph 0x41 as U+0042 ("B") and glyph 0x42 as U+0041
    // ("A"); all others show nothing the table names.
    std::vector<unsigned char> file = numbered_psf1(true);
    for (int glyph = 0; glyph < 256; glyph++) {
        if (glyph == 0x41)
            add_ucs2(file, 'B');
        else if (glyph == 0x42)
            add_ucs2(file, 'A');
        else if (glyph == 0x43) {
            // A combining sequence names no single character.
            add_ucs2(file, 0xFFFE);
            add_ucs2(file, 'D');
        } else if (glyph == 0x20)
            add_ucs2(file, ' ');
        add_ucs2(file, 0xFFFF);
    }
    ASSERT_TRUE(parse_psf_font(file.data(), static_cast<int>(file.size())));
    EXPECT_EQ(vga_font.glyphs[0x41][0], 0x42);
    EXPECT_EQ(vga_font.glyphs[0x42][5], 0x41);
    EXPECT_EQ(vga_font.glyphs[0x44][0], 'D') << "not taken from a sequence";
    EXPECT_EQ(vga_font.glyphs[0xC4][0], 0xC4) << "codes the table leaves out keep their place";
    EXPECT_EQ(vga_font.glyphs[0][0], 0x20) << "code 0 draws as the space";
}

TEST(Font, Psf2WithUtf8Table)
{
    std::vector<unsigned char> file = {0x72, 0xB5, 0x4A, 0x86};
    const int header[7] = {0, 32, 1, 256, 16, 16, 8};   // version, size, flags, glyphs, bytes, height, width
    for (int value : header)
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<unsigned char>(value >> shift));
    for (int glyph = 0; glyph < 256; glyph++)
        file.insert(file.end(), 16, static_cast<unsigned char>(glyph));
    for (int glyph = 0; glyph < 256; glyph++) {
        if (glyph == 0x10)
            file.insert(file.end(), {0xE2, 0x94, 0x80});   // U+2500, the horizontal line C4h
        file.push_back(0xFF);
    }
    ASSERT_TRUE(parse_psf_font(file.data(), static_cast<int>(file.size())));
    EXPECT_EQ(vga_font.glyphs[0xC4][3], 0x10);
    EXPECT_EQ(vga_font.glyphs[0x10][3], 0x10);
}

TEST(Font, Psf2TableBytesThatAreNoCharacterNameNothing)
{
    std::vector<unsigned char> file = {0x72, 0xB5, 0x4A, 0x86};
    const int header[7] = {0, 32, 1, 256, 16, 16, 8};
    for (int value : header)
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<unsigned char>(value >> shift));
    for (int glyph = 0; glyph < 256; glyph++)
        file.insert(file.end(), 16, static_cast<unsigned char>(glyph));
    for (int glyph = 0; glyph < 256; glyph++) {
        if (glyph == 0x11)
            file.insert(file.end(), {0xE2, 0x94});               // cut off: its end mark still counts
        if (glyph == 0x12)
            file.insert(file.end(), {0xE2, 0x94, 0x82});         // U+2502, the vertical line B3h
        if (glyph == 0x13)
            file.insert(file.end(), {0xF0, 0x82, 0x96, 0x91});   // an overlong form of U+2591 (B0h)
        file.push_back(0xFF);
    }
    ASSERT_TRUE(parse_psf_font(file.data(), static_cast<int>(file.size())));
    EXPECT_EQ(vga_font.glyphs[0xB3][3], 0x12) << "the glyphs after a broken entry keep their places";
    EXPECT_EQ(vga_font.glyphs[0xB0][3], 0xB0) << "an overlong form names no character";
}

TEST(Font, RefusesWhatIsNotAnEightBySixteenFont)
{
    ASSERT_TRUE(parse_psf_font(numbered_psf1(false).data(), 4 + 256 * 16));
    std::vector<unsigned char> short_glyphs = numbered_psf1(false);
    short_glyphs[3] = 14;
    std::vector<unsigned char> truncated = numbered_psf1(false);
    truncated.resize(4 + 200 * 16);
    std::vector<unsigned char> wrong_magic = numbered_psf1(false);
    wrong_magic[1] = 0x05;
    for (const auto *file : {&short_glyphs, &truncated, &wrong_magic}) {
        unsigned char marked[16];
        std::memset(vga_font.glyphs[0x51], 0xA5, 16);
        EXPECT_FALSE(parse_psf_font(file->data(), static_cast<int>(file->size())));
        std::memset(marked, 0xA5, 16);
        EXPECT_EQ(std::memcmp(vga_font.glyphs[0x51], marked, 16), 0) << "glyphs left as they were";
    }
    EXPECT_FALSE(load_font("/nonexistent/default8x16.psf.gz"));
}

TEST(Font, ReadsAnUncompressedFile)
{
    std::vector<unsigned char> file = numbered_psf1(false);
    std::string path = testing::TempDir() + "font_test_plain.psf";
    FILE *out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    EXPECT_TRUE(load_font(path.c_str()));
    EXPECT_EQ(vga_font.glyphs[0x7E][9], 0x7E);
    std::remove(path.c_str());
}
