/*
 * Copies the glyphs a picture stores into static Fonts the rasteriser takes; picture_own_font
 * refills them on each call, and high_half_of recognises only the Font that call returned, so it
 * depends on that call coming first.
 */
#include "pixels/picture_glyphs.h"

#include <cstring>

#include "art/picture_look.h"
#include "pixels/font.h"

namespace {

Font own_font;
Font own_high_half;
bool has_high_half;

void copy_glyphs(int first, int height, int letter_width, Font &font)
{
    font.width = letter_width;
    font.height = height;
    // Clearing first leaves lines from height to the limit zero.
    std::memset(font.glyphs, 0, sizeof font.glyphs);
    for (int glyph = 0; glyph < glyph_count; glyph++)
        std::memcpy(font.glyphs[glyph], picture_look.glyphs[first + glyph], static_cast<size_t>(height));
}

}  // namespace

const Font *picture_own_font(int letter_width)
{
    const PictureLook &look = picture_look;
    has_high_half = false;
    if (!look.has_font || look.font_height < 1 || look.font_height > glyph_line_limit)
        return nullptr;
    copy_glyphs(0, look.font_height, letter_width, own_font);
    // Past 256 glyphs the second Font takes glyphs 256 on.
    has_high_half = look.font_glyphs > glyph_count;
    if (has_high_half)
        copy_glyphs(glyph_count, look.font_height, letter_width, own_high_half);
    return &own_font;
}

const Font *high_half_of(const Font &font)
{
    // Matched by address, not content.
    return has_high_half && &font == &own_font ? &own_high_half : nullptr;
}
