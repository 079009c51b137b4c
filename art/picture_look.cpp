/*
 * Holds the one picture_look that the layouts fill and the drawing code reads. The setters turn a
 * stored 6-bit palette into 8-bit RGB and copy a font into fixed 32-line glyph slots. The reset
 * only clears the flags and sizes.
 */
#include "art/picture_look.h"

#include <cstring>

PictureLook picture_look;

void reset_picture_look()
{
    picture_look.has_palette = false;
    // The glyphs stay: they are read only while has_font is set.
    picture_look.has_font = false;
    picture_look.font_height = 0;
    picture_look.font_glyphs = 0;
}

unsigned char dac_level(unsigned char level)
{
    // Only the low 6 bits count, as the formats' bytes may carry others.
    level &= 0x3F;
    // The top two bits repeat below the shifted level to fill the 8-bit range, e.g. 32 gives 128 |
    // 2 = 130.
    return static_cast<unsigned char>(level << 2 | level >> 4);
}

void set_picture_palette(const unsigned char *levels)
{
    for (int colour = 0; colour < 16; colour++)
        picture_look.palette[colour] = {dac_level(levels[colour * 3]), dac_level(levels[colour * 3 + 1]),
                                        dac_level(levels[colour * 3 + 2])};
    picture_look.has_palette = true;
}

void set_picture_font(const unsigned char *bytes, int height, int glyph_count)
{
    // Cleared first so that lines from `height` on, and glyphs past glyph_count, read as zero.
    std::memset(picture_look.glyphs, 0, sizeof picture_look.glyphs);
    for (int glyph = 0; glyph < glyph_count; glyph++)
        std::memcpy(picture_look.glyphs[glyph], bytes + glyph * height, static_cast<size_t>(height));
    picture_look.font_height = height;
    picture_look.font_glyphs = glyph_count;
    picture_look.has_font = true;
}
