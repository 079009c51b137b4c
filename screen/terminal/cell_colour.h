#pragma once
// How an attribute byte looks on the terminal at hand: exact colours where it
// takes direct colour, the nearest of 256 otherwise, the 16 or 8 standard
// colours (bold for bright) on small terminals; blink through the terminal's
// blink attribute, or with blink disabled, bright backgrounds (their dark
// form on 8 colours). The user's palette is never changed.

#include "art/palette.h"

enum ColourDepth {
    ColourNone = 0,     // monochrome: bold for bright, reverse for a coloured background
    Colour8 = 1,        // 8 standard colours, bright foregrounds in bold
    Colour16 = 2,       // 8 standard colours and their bright forms, 256 pairs
    Colour256 = 3,      // the xterm 256-colour palette
    ColourDirect = 4,   // 24-bit colours
};

// The depth to use for a terminal with this many colours and colour pairs,
// and whether it takes direct (24-bit) colour values.
int colour_depth_for(int colours, int pairs, bool direct);

struct CellLook {
    int foreground;   // colour number in the depth's terms, -1 for the default
    int background;   // likewise
    int pair;         // colour pair for the two, 0 to 256
    bool bold;
    bool blink;
    bool reverse;
};


// The look of attribute `attribute` (bits 0-3 foreground, 4-6 background,
// 7 blink, or with `blink_enabled` false bits 4-7 background) at colour
// depth `depth`, its colour numbers standing for the 16 of `palette` (the
// VGA's, or a picture's own): exact in direct colour, the nearest of 256,
// or the VGA colour nearest to them in 16 and 8 colours.
CellLook cell_look(unsigned char attribute, int depth, bool blink_enabled, const Rgb *palette = vga_palette);

// Starts colour on the current terminal and gives the depth it allows.
int terminal_colour_depth();

// Defines the colour pairs that cell_look names for `palette`, on the
// current terminal; again whenever the palette changes.
void colour_pairs_setup(int depth, const Rgb *palette = vga_palette);
