// Colour choice for the terminal host. Pairs are fixed per attribute, so they
// are defined once and never change while the program runs.
#include "screen/terminal/cell_colour.h"

#include <curses.h>

#include "art/palette.h"

namespace {

// The terminal's default pair stands for light grey on black in 8 and 16
// colours, where a terminal like the Linux console has only 64 pairs (0 to
// 63), and one like xterm-16color 256 for the 256 combinations.
constexpr int grey_on_black_slot = 7 * 8 + 0;
constexpr int grey_on_black_slot16 = 7 * 16 + 0;
// Direct and 256 colours number their pairs from 1, one per foreground and
// background combination: 1 + the attribute with bit 7 as a background bit.
constexpr int combinations16 = 256;

int direct_value(const Rgb &colour)
{
    int value = colour.red << 16 | colour.green << 8 | colour.blue;
    // Values below 8 name the terminal's own palette colours, so exact black
    // is sent as the nearest colour that is not one of them.
    return value < 8 ? 0x010101 : value;
}

}  // namespace

int colour_depth_for(int colours, int pairs, bool direct)
{
    if (pairs > combinations16 && direct)
        return ColourDirect;
    if (pairs > combinations16 && colours >= 256)
        return Colour256;
    if (pairs >= combinations16 && colours >= 16)
        return Colour16;
    if (pairs >= 64 && colours >= 8)
        return Colour8;
    return ColourNone;
}

CellLook cell_look(unsigned char attribute, int depth, bool blink_enabled, const Rgb *palette)
{
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & (blink_enabled ? 0x07 : 0x0F);
    int colours = foreground | background << 4;   // the combination, 0 to 255, names the pair
    const Rgb &foreground_rgb = palette[foreground];
    const Rgb &background_rgb = palette[background];
    if (palette != vga_palette && depth != ColourDirect && depth != Colour256) {
        // The standard colours stand for the VGA's: a picture's own take the nearest.
        foreground = nearest_vga_colour(foreground_rgb, 16);
        background = nearest_vga_colour(background_rgb, 16);
    }
    CellLook look = {-1, -1, 0, false, blink_enabled && (attribute & 0x80) != 0, false};
    switch (depth) {
    case ColourDirect:
        look.foreground = direct_value(foreground_rgb);
        look.background = direct_value(background_rgb);
        look.pair = 1 + colours;
        break;
    case Colour256:
        look.foreground = nearest_xterm256_of(foreground_rgb);
        look.background = nearest_xterm256_of(background_rgb);
        look.pair = 1 + colours;
        break;
    case Colour16:
        look.foreground = ansi_colour(foreground) + (foreground >= 8 ? 8 : 0);
        look.background = ansi_colour(background) + (background >= 8 ? 8 : 0);
        look.pair = (look.foreground * 16 + look.background) ^ grey_on_black_slot16;
        break;
    case Colour8:
        // Each of the 8 colours stands for a VGA colour and its bright form,
        // told apart by bold in the foreground; a bright background, which
        // bold cannot brighten, is shown in the same colour.
        look.foreground = ansi_colour(foreground);
        look.background = ansi_colour(background);
        look.bold = foreground >= 8;
        // Swapping the slots of grey on black and black on black puts the
        // common case on pair 0 and keeps every pair below 64.
        look.pair = (look.foreground * 8 + look.background) ^ grey_on_black_slot;
        break;
    default:
        look.bold = foreground >= 8;
        look.reverse = background != 0;
        break;
    }
    return look;
}

int terminal_colour_depth()
{
    if (!has_colors())
        return ColourNone;
    start_color();
    bool direct = tigetflag("RGB") > 0 || COLORS >= 0x1000000;
    return colour_depth_for(COLORS, COLOR_PAIRS, direct);
}

void colour_pairs_setup(int depth, const Rgb *palette)
{
    if (depth == ColourNone)
        return;
    if (depth == Colour8) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int pair = 1; pair < 64; pair++) {
            int slot = pair ^ grey_on_black_slot;
            init_pair(static_cast<short>(pair), static_cast<short>(slot / 8),
                      static_cast<short>(slot % 8));
        }
        return;
    }
    if (depth == Colour16) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int pair = 1; pair < combinations16; pair++) {
            int slot = pair ^ grey_on_black_slot16;
            init_pair(static_cast<short>(pair), static_cast<short>(slot / 16),
                      static_cast<short>(slot % 16));
        }
        return;
    }
    // Every attribute with bit 7 as a background bit: the blinking ones use
    // the pairs of their dark-background forms.
    for (int attribute = 0; attribute < combinations16; attribute++) {
        CellLook look = cell_look(static_cast<unsigned char>(attribute), depth, false, palette);
        init_extended_pair(look.pair, look.foreground, look.background);
    }
}
