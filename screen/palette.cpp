// Levels 00h, 55h, AAh, FFh, with brown (AA5500h) instead of dark yellow.
#include "screen/palette.h"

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

int nearest_xterm256(int colour)
{
    const Rgb &target = vga_palette[colour & 15];
    int best = 16;
    int best_distance = 1 << 30;
    for (int index = 16; index < 256; index++) {
        int r, g, b;
        if (index < 232) {
            int cube = index - 16;
            r = cube_levels[cube / 36];
            g = cube_levels[(cube / 6) % 6];
            b = cube_levels[cube % 6];
        } else {
            r = g = b = 8 + (index - 232) * 10;
        }
        int distance = squared_distance(r, g, b, target);
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
        }
    }
    return best;
}

int ansi_colour(int colour)
{
    // Attribute order is blue-green-red in bits 0 to 2; ANSI order is red-green-blue.
    static const int ansi_of_attribute[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi_of_attribute[colour & 7];
}
