#pragma once
// The 16 colours of the VGA text palette and their nearest stand-ins on
// terminals with fewer colours.

struct Rgb {
    unsigned char red, green, blue;
};

// Colour numbers as the attribute uses them: 0 black ... 6 brown ... 15 white.
extern const Rgb vga_palette[16];

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to
// attribute colour order (black, blue, green, cyan, red, magenta, brown, grey).
// Red and blue trade bits, so the table is its own inverse: it also turns an
// attribute colour into the ANSI colour.
inline constexpr unsigned char colour_map[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The RGB value of xterm's colour `index`, 16 to 255: the 6x6x6 cube, then the
// grey ramp.
Rgb xterm_colour(int index);
// The VGA colour nearest to `colour` by squared RGB distance among the first
// `colours` of the palette (8: the dark ones, 16: all); the lowest number on a tie.
int nearest_vga_colour(Rgb colour, int colours);

// The nearest colour of the xterm 256-colour palette (its 16 system colours
// are left out, since users change them) to VGA colour `colour`, or to an RGB one.
int nearest_xterm256(int colour);
int nearest_xterm256_of(Rgb colour);
// The terminal's standard colour (0 to 7, ANSI order) that stands for a VGA
// colour; the bright half (8 to 15) uses the same with bold.
int ansi_colour(int colour);
