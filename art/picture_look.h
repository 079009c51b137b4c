#pragma once
// What a picture brings of its own look besides its cells: the 16 colours
// its attributes stand for (XBin, ArtWorx and iCE Draw store a palette) and
// the glyphs it is drawn with (the same three store a font). Set by the
// layout of such a picture, reset by every other; the hosts and the image
// writers read it when they draw.
#include "art/palette.h"

constexpr int picture_font_line_limit = 32;   // scan lines a glyph may have
constexpr int picture_font_glyph_limit = 512; // XBin's 512-character mode

struct PictureLook {
    bool has_palette;           // `palette` stands for the attribute colours 0 to 15
    Rgb palette[16];
    bool has_font;              // `glyphs` hold the picture's own font
    int font_height;            // scan lines a glyph, 1 to picture_font_line_limit
    int font_glyphs;            // 256, or 512 where bright foregrounds choose the second half
    // One byte per scan line, bit 7 the leftmost pixel; lines from
    // font_height on are zero.
    unsigned char glyphs[picture_font_glyph_limit][picture_font_line_limit];
};

extern PictureLook picture_look;

// No palette and no font of its own: the VGA's.
void reset_picture_look();

// A palette of 16 colours given as 6-bit VGA DAC levels (red, green, blue,
// 0 to 63; higher bits ignored), as the formats store it.
void set_picture_palette(const unsigned char *levels);
// A level of the VGA's 6-bit DAC as an 8-bit one: 0 stays 0, 63 is 255, and
// the VGA's own 42 and 21 give AAh and 55h.
unsigned char dac_level(unsigned char level);

// A font of `glyph_count` glyphs (256 or 512) of `height` scan lines (1 to
// picture_font_line_limit), `height` bytes each, one after another.
void set_picture_font(const unsigned char *bytes, int height, int glyph_count);

// The colour that attribute colour `colour` (0 to 15) stands for in the
// picture shown: its own palette's, or the VGA's.
inline const Rgb &picture_colour(int colour)
{
    return picture_look.has_palette ? picture_look.palette[colour & 15] : vga_palette[colour & 15];
}
