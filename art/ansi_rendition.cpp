#include "art/ansi_rendition.h"

using namespace ansi_rendition_detail;

namespace {

constexpr int colour_limit = 255;   // r, g, b and xterm colour numbers

// A foreground among all 16 colours: the bright half sets brightness, as
// 90-97 do, the dark half clears it, as 30-37 do.
void set_foreground(Rendition &r, int vga_colour)
{
    r.modes = static_cast<unsigned short>((r.modes & ~rendition_foreground) | vga_colour);
}

void set_dark_background(Rendition &r, int vga_colour)
{
    r.modes = static_cast<unsigned short>((r.modes & ~rendition_background) | vga_colour << 4);
}

void set_background_rgb(Rendition &r, Rgb colour)
{
    if (!r.ice_colours) {
        set_dark_background(r, nearest_vga_colour(colour, 8));
        return;
    }
    // With iCE colours a bright background is bit 7, blink's bit.
    unsigned short both = rendition_background | rendition_blink;
    r.modes = static_cast<unsigned short>((r.modes & ~both) | nearest_vga_colour(colour, 16) << 4);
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
                set_foreground(r, nearest_vga_colour(xterm_colour(n), 16));
            else
                set_background_rgb(r, xterm_colour(n));
        }
        return at + 2;
    }
    if (kind == 2) {
        Rgb colour = rgb_of(value(at + 1), value(at + 2), value(at + 3));
        if (foreground)
            set_foreground(r, nearest_vga_colour(colour, 16));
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
        set_foreground(rendition, nearest_vga_colour(colour, 16));
    compose_attribute(rendition);
}
