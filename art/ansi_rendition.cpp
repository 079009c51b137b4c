#include "art/ansi_rendition.h"

#include "art/cell_colours.h"

using namespace ansi_rendition_detail;

namespace {

constexpr int colour_limit = 255;   // r, g, b and xterm colour numbers

// A foreground among all 16 colours: the bright half sets brightness, as
// 90-97 do, the dark half clears it, as 30-37 do.
void set_foreground(Rendition &r, int vga_colour)
{
    unsigned short both = rendition_foreground | rendition_rgb_foreground;
    r.modes = static_cast<unsigned short>((r.modes & ~both) | vga_colour);
}

void set_dark_background(Rendition &r, int vga_colour)
{
    unsigned short both = rendition_background | rendition_rgb_background;
    r.modes = static_cast<unsigned short>((r.modes & ~both) | vga_colour << 4);
}

// An RGB foreground: its nearest VGA colour, and the colour itself where
// that is not exact.
void set_foreground_rgb(Rendition &r, Rgb colour)
{
    int nearest = nearest_vga_colour(colour, 16);
    set_foreground(r, nearest);
    r.foreground_index = picture_colour_index(colour, nearest);
    if (r.foreground_index != 0)
        r.modes = static_cast<unsigned short>(r.modes | rendition_rgb_foreground);
}

void set_background_rgb(Rendition &r, Rgb colour)
{
    int nearest;
    if (!r.ice_colours) {
        nearest = nearest_vga_colour(colour, 8);
        set_dark_background(r, nearest);
    } else {
        // With iCE colours a bright background is bit 7, blink's bit.
        nearest = nearest_vga_colour(colour, 16);
        unsigned short all = rendition_background | rendition_blink | rendition_rgb_background;
        r.modes = static_cast<unsigned short>((r.modes & ~all) | nearest << 4);
    }
    r.background_index = picture_colour_index(colour, nearest);
    if (r.background_index != 0)
        r.modes = static_cast<unsigned short>(r.modes | rendition_rgb_background);
}

Rgb rgb_of(int red, int green, int blue)
{
    auto level = [](int value) {
        return static_cast<unsigned char>(value < colour_limit ? value : colour_limit);
    };
    return {level(red), level(green), level(blue)};
}

}  // namespace

void reset_rendition(Rendition &rendition, bool ice_colours)
{
    rendition.modes = 7;
    rendition.ice_colours = ice_colours;
    rendition.foreground_index = 0;
    rendition.background_index = 0;
    compose_attribute(rendition);
}

// 5;n: a colour number, 0 to 15 the system colours, up to 255 xterm's
// others; 2;r;g;b: an RGB value. Missing values count as 0.
int ansi_rendition_detail::extended_colour(Rendition &r, const AnsiCommand &command, int at, bool foreground)
{
    auto value = [&command](int index) { return command_parameter(command, index); };
    int kind = value(at);
    if (kind == 5) {
        int n = value(at + 1);
        if (n < 16) {
            // The 16 system colours: a foreground as 30-37 and 90-97, a
            // background as 40-47 for either half.
            if (foreground)
                set_foreground(r, colour_map[n % 8] | (n >= 8 ? rendition_bright : 0));
            else
                set_dark_background(r, colour_map[n % 8]);
        } else if (n <= colour_limit) {
            if (foreground)
                set_foreground_rgb(r, xterm_colour(n));
            else
                set_background_rgb(r, xterm_colour(n));
        }
        return at + 2;
    }
    if (kind == 2) {
        Rgb colour = rgb_of(value(at + 1), value(at + 2), value(at + 3));
        if (foreground)
            set_foreground_rgb(r, colour);
        else
            set_background_rgb(r, colour);
        return at + 4;
    }
    return command.count;
}

void select_24_bit_colour(Rendition &rendition, const AnsiCommand &command)
{
    // Shorter and longer forms of 't' are a terminal's window commands.
    if (command.count != 4)
        return;
    const int *p = command.parameter;
    Rgb colour = rgb_of(p[1], p[2], p[3]);
    if (p[0] == 0)
        set_background_rgb(rendition, colour);
    else if (p[0] == 1)
        set_foreground_rgb(rendition, colour);
    compose_attribute(rendition);
}
