// Levels 00h, 55h, AAh, FFh, with brown (AA5500h) instead of dark yellow.
#include "art/palette.h"

// Indexed by attribute colour: 0 to 7 are the dark colours, 8 to 15 the bright ones.
const Rgb vga_palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

// The six levels of the xterm colour cube, and its grey ramp 8, 18, ... 238.
const int cube_levels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int squared_distance(int r, int g, int b, const Rgb &to)
{
    int dr = r - to.red, dg = g - to.green, db = b - to.blue;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

// Expects 16 to 255: 16 to 231 split base six into red, green and blue cube levels (196 gives cube
// 180, so FF, 00, 00); 232 to 255 are the greys.
Rgb xterm_colour(int index)
{
    if (index < 232) {
        int cube = index - 16;
        return {static_cast<unsigned char>(cube_levels[cube / 36]),
                static_cast<unsigned char>(cube_levels[(cube / 6) % 6]),
                static_cast<unsigned char>(cube_levels[cube % 6])};
    }
    unsigned char grey = static_cast<unsigned char>(8 + (index - 232) * 10);
    return {grey, grey, grey};
}

// Searches only the first `colours` entries; a strict less-than keeps the lower index on a tie,
// and a count of 0 or less gives 0.
int nearest_vga_colour(Rgb colour, int colours)
{
    int best = 0;
    int best_distance = 1 << 30;
    for (int index = 0; index < colours; index++) {
        int distance = squared_distance(colour.red, colour.green, colour.blue, vga_palette[index]);
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
        }
    }
    return best;
}

int nearest_xterm256(int colour)
{
    return nearest_xterm256_of(vga_palette[colour & 15]);
}

// Starts at 16 because xterm_colour covers only the cube and the greys; pure black matches 16 at
// distance 0.
int nearest_xterm256_of(Rgb target)
{
    int best = 16;
    int best_distance = 1 << 30;
    for (int index = 16; index < 256; index++) {
        Rgb candidate = xterm_colour(index);
        int distance = squared_distance(candidate.red, candidate.green, candidate.blue, target);
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
        }
    }
    return best;
}

// Only the low three bits choose the entry, so 8 to 15 fold onto 0 to 7.
int ansi_colour(int colour)
{
    return colour_map[colour & 7];
}
