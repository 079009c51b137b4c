/*
 * Works out the face, letter width and stretch a picture is drawn with. The SAUCE record is read
 * first, only when it describes a font, and the command-line request then overrides it. The
 * non-IBM rule comes last and overrides both. Example: flags 0Bh give spacing (0Bh >> 1) & 3 = 1
 * (Spacing8) and aspect (0Bh >> 3) & 3 = 1 (AspectStretch).
 */
#include "art/picture_font.h"

#include <cstring>

FontRequest font_request;

namespace {

constexpr unsigned char sauce_data_binary_text = 5;
constexpr int spacing_shift = 1;
constexpr int aspect_shift = 3;

}  // namespace

bool sauce_describes_font(const SauceRecord &record)
{
    return (record.data_type == sauce_data_character && record.file_type <= 2) ||
           record.data_type == sauce_data_binary_text;
}

PictureFont picture_font_for(const SauceRecord *record, const FontRequest &request)
{
    PictureFont picture = {};
    picture.face = default_font_face;
    bool described = record != nullptr && sauce_describes_font(*record);
    if (described) {
        picture.spacing_bits = record->flags >> spacing_shift & 3;
        picture.aspect_bits = record->flags >> aspect_shift & 3;
        // An empty name keeps the default face. A name the lookup rejects also gets the default
        // face, and is kept in unknown_name, cut to 22 bytes plus a terminating zero.
        if (record->font[0] != 0 && !font_face_named(record->font, picture.face)) {
            picture.face = default_font_face;
            picture.name_unknown = true;
            std::memcpy(picture.unknown_name, record->font, sizeof picture.unknown_name);
            picture.unknown_name[sizeof picture.unknown_name - 1] = 0;
        }
    }
    if (request.face_given) {
        picture.face = request.face;
        // A face given on the command line replaces the record's, so no unknown name is reported
        // for it.
        picture.name_unknown = false;
    }
    // 8 or 9 as recorded; legacy and the invalid 11 leave the font's own.
    picture.letter_width = font_families[picture.face.family].width;
    if (picture.spacing_bits == Spacing8)
        picture.letter_width = 8;
    else if (picture.spacing_bits == Spacing9)
        picture.letter_width = 9;
    // The requested width wins over the record's spacing bits, but not over the 8 forced for a
    // non-IBM family below.
    if (request.letter_width != 0)
        picture.letter_width = request.letter_width;
    // The Amiga draws no ninth column, and its upper codes are letters.
    if (!font_families[picture.face.family].ibm)
        picture.letter_width = 8;
    // Either source alone stretches; AspectSquare and AspectInvalid leave the picture unstretched
    // unless --aspect is given.
    picture.stretched = request.aspect || picture.aspect_bits == AspectStretch;
    return picture;
}
