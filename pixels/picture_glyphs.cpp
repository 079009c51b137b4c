#include "pixels/picture_glyphs.h"

#include <cstring>

#include "art/picture_look.h"
#include "pixels/font.h"

namespace {

void copy_glyphs(int first, int height, int letter_width, Font &font)
{
    font.width = letter_width;
    font.height = height;
    std::memset(font.glyphs, 0, sizeof font.glyphs);
    for (int glyph = 0; glyph < glyph_count; glyph++)
        std::memcpy(font.glyphs[glyph], picture_look.glyphs[first + glyph], static_cast<size_t>(height));
}

}  // namespace

bool picture_glyphs(int letter_width, Font &font, Font &high_half)
{
    const PictureLook &look = picture_look;
    if (!look.has_font || look.font_height < 1 || look.font_height > glyph_line_limit)
        return false;
    copy_glyphs(0, look.font_height, letter_width, font);
    copy_glyphs(look.font_glyphs > glyph_count ? glyph_count : 0, look.font_height, letter_width, high_half);
    return true;
}
