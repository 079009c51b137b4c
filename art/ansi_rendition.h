#pragma once
// The colours of ANSI art: what the graphic rendition commands ('m', and the
// 24-bit colour form 't' that some editors write) do to the current colours,
// and the attribute byte stored with each character they make. Shared by
// every target of the ANSI parser, so a picture gets the same colours
// wherever it is drawn.
//
//   Rendition r;
//   reset_rendition(r, ice_colours);      // light grey on black
//   on a command with final byte 'm':  select_graphic_rendition(r, command);
//   on a command with final byte 't':  select_24_bit_colour(r, command);
//   each character is stored with r.attribute.
#include "art/ansi_parser.h"

// The rendition's state, packed so that most values of 'm' are one mask and
// one set of bits (see rendition_*): the low byte is laid out as an attribute.
struct Rendition {
    unsigned char attribute;   // stored with each character: made from `modes`
    unsigned short modes;      // bits 0-3 foreground 0 to 15 (bit 3: the brightness of 90-97),
                               // 4-6 background 0 to 7, 7 blink (with iCE colours: a bright
                               // background), 8 bold, 9 reverse, 10 and 11 the foreground and
                               // background are the RGB ones below
    bool ice_colours;          // the file asks for bright backgrounds: true colours may pick them
    // A 24-bit or 256-colour foreground and background as set, kept while
    // bits 10 and 11 say so, as entries of the picture's colour table (0:
    // the attribute's colour is exact); the attribute holds their nearest
    // VGA colours.
    unsigned char foreground_index;
    unsigned char background_index;
    // What goes with each character: the two above as `modes` and reverse
    // leave them, 0 where the attribute's colour stands.
    unsigned char cell_foreground;
    unsigned char cell_background;
};

constexpr unsigned short rendition_foreground = 0x000F;   // with the brightness bit
constexpr unsigned short rendition_bright = 0x0008;
constexpr unsigned short rendition_background = 0x0070;
constexpr unsigned short rendition_blink = 0x0080;
constexpr unsigned short rendition_bold = 0x0100;
constexpr unsigned short rendition_reverse = 0x0200;
constexpr unsigned short rendition_rgb_foreground = 0x0400;
constexpr unsigned short rendition_rgb_background = 0x0800;

// Light grey on black, nothing else on; `ice_colours` stays for the file.
void reset_rendition(Rendition &rendition, bool ice_colours);

// 'm': each parameter in turn (none counts as one 0). Knows 0, 1, 5, 7, 22,
// 25, 27, 30-37, 39, 40-47, 49, 90-97, and 38 and 48 with 5;n or 2;r;g;b;
// other values do nothing.
inline void select_graphic_rendition(Rendition &rendition, const AnsiCommand &command);

// 't' with four parameters: 0;r;g;b sets the background, 1;r;g;b the
// foreground: the nearest VGA colour in the attribute, the colour itself
// beside it. Other forms do nothing.
void select_24_bit_colour(Rendition &rendition, const AnsiCommand &command);

#include "art/ansi_rendition_inline.h"
