#pragma once
// How a picture asks to be drawn: its font (SAUCE TInfoS), letter spacing
// (TFlags bits 1-2) and aspect ratio (TFlags bits 3-4), each overridden by
// the programs' options.
#include "art/font_faces.h"
#include "art/sauce.h"

// TFlags bits 1-2 and 3-4 as recorded.
enum LetterSpacingBits { SpacingLegacy = 0, Spacing8 = 1, Spacing9 = 2, SpacingInvalid = 3 };
enum AspectBits { AspectLegacy = 0, AspectStretch = 1, AspectSquare = 2, AspectInvalid = 3 };

// The options --font, --8px/--9px and --aspect, set once from the command line.
struct FontRequest {
    bool face_given;    // --font: `face` holds it
    FontFace face;
    int letter_width;   // 8 or 9; 0 for as the record and font say
    bool aspect;        // --aspect
};

extern FontRequest font_request;

struct PictureFont {
    FontFace face;          // a font we know: IBM VGA where the record named none or one we do not know
    bool name_unknown;      // the record named a font we do not know: `unknown_name` holds it
    char unknown_name[23];  // code page 437 bytes as recorded
    int letter_width;       // 8 or 9
    bool stretched;         // to be shown as a 4:3 CRT showed it: the record asks, or --aspect
    int spacing_bits;       // LetterSpacingBits as recorded, SpacingLegacy without a record
    int aspect_bits;        // AspectBits as recorded, AspectLegacy without a record
};

// Whether the record's font name and flags bits 1 to 4 apply: character art
// of type ASCII, ANSI or ANSiMation, and binary text.
bool sauce_describes_font(const SauceRecord &record);
// The picture's font for `record` (null without one) and the request. A
// record with these fields unset (legacy) draws as the font's own: IBM VGA
// is 9 pixels wide, as VGA text mode showed such art and as quince always
// drew it; square pixels.
PictureFont picture_font_for(const SauceRecord *record, const FontRequest &request);
