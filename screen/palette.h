#pragma once
// The 16 colours of the VGA text palette and their nearest stand-ins on
// terminals with fewer colours.

struct Rgb {
    unsigned char red, green, blue;
};

// Colour numbers as the attribute uses them: 0 black ... 6 brown ... 15 white.
extern const Rgb vga_palette[16];

// The nearest colour of the xterm 256-colour palette (its 16 system colours
// are left out, since users change them).
int nearest_xterm256(int colour);
// The terminal's standard colour (0 to 7, ANSI order) that stands for a VGA
// colour; the bright half (8 to 15) uses the same with bold.
int ansi_colour(int colour);
