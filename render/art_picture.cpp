#include "render/art_picture.h"

#include <cstring>

#include "art/picture_look.h"
#include "art/prepared_art.h"
#include "pixels/font.h"
#include "pixels/picture_glyphs.h"

namespace {

// The font last read, kept while pictures ask for the same one.
struct LoadedFont {
    bool valid;
    FontFace face;
    int letter_width;
    bool stretched;
    Font font;
};

LoadedFont loaded;

}  // namespace

void lay_out_art(ArtKind kind, bool forced)
{
    prepare_art(kind, forced);
    layout_prepared_art();
}

bool blink_enabled_for(int bit_seven)
{
    return bit_seven == BitSevenAsRecorded ? !prepared_art.ice_colours : bit_seven == BitSevenBlink;
}

const Font &font_for_picture(bool &missing)
{
    const PictureFont &picture = prepared_art.font;
    // Images keep square pixels unless asked: the record's aspect is for screens.
    bool stretched = font_request.aspect;
    missing = false;
    // A font in the file is the picture's: 8 pixels wide, as its editors drew it.
    if (const Font *own = picture_own_font(font_request.letter_width == 9 ? 9 : 8))
        return *own;
    bool vga = picture.face.family == default_font_face.family && picture.face.map == default_font_face.map;
    if (vga && picture.letter_width == vga_font.width && !stretched)
        return vga_font;
    if (loaded.valid && loaded.face.family == picture.face.family && loaded.face.map == picture.face.map &&
        loaded.letter_width == picture.letter_width && loaded.stretched == stretched)
        return loaded.font;
    loaded.valid = load_picture_font(picture, stretched, loaded.font);
    if (loaded.valid) {
        loaded.face = picture.face;
        loaded.letter_width = picture.letter_width;
        loaded.stretched = stretched;
        return loaded.font;
    }
    missing = true;
    return vga_font;
}
