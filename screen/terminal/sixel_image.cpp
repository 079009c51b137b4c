// One band of six lines at a time: each colour that appears in it is drawn
// in one pass across the band, runs of equal columns packed as !count.
#include "screen/terminal/sixel_image.h"

#include <cstring>

#include "art/palette.h"
#include "screen/vga.h"

namespace {

constexpr int colour_count = 16;
constexpr int widest = 1024;   // picture columns the encoder takes, before scaling

// Writes `count` copies of one sixel character, as short as it can be: four or more use the repeat
// form, so a run of 4 costs 3 bytes ("!4x") instead of 4; three or fewer go out as the characters
// themselves.
void append_run(GraphicsOutput *out, int count, char sixel)
{
    if (count <= 0)
        return;
    if (count > 3) {
        output_format(out, "!%d%c", count, sixel);
        return;
    }
    char run[3] = {sixel, sixel, sixel};
    output_append(out, run, count);
}

}  // namespace

int sixel_percent(int level)
{
    // Rounds to the nearest whole percent: 170 gives (17000 + 127) / 255 = 67, and 255 gives 100.
    return (level * 100 + 127) / 255;
}

void sixel_send_lines(GraphicsOutput *out, const unsigned char *colours, int width, int first_line,
                      int line_count, int scale)
{
    // A wider picture would run past the rows of `bits`.
    if (width > widest || width <= 0 || line_count <= 0)
        return;
    output_format(out, "\x1bP0;1;0q\"1;1;%d;%d", width * scale, line_count);
    for (int colour = 0; colour < colour_count; colour++)
        output_format(out, "#%d;2;%d;%d;%d", colour, sixel_percent(vga_shown_colour(colour).red),
                      sixel_percent(vga_shown_colour(colour).green), sixel_percent(vga_shown_colour(colour).blue));
    // Bit b of bits[c][x] is set when line b of the current band has colour c at column x.
    static unsigned char bits[colour_count][widest];
    for (int band = 0; band < line_count; band += 6) {
        std::memset(bits, 0, sizeof bits);
        bool used[colour_count] = {};
        // The last band may be short: with line_count 10, the bands start at 0 and 6, and the
        // second has 4 lines.
        for (int bit = 0; bit < 6 && band + bit < line_count; bit++) {
            const unsigned char *line = colours + ((first_line + band + bit) / scale) * width;
            for (int x = 0; x < width; x++) {
                int colour = line[x] & 0x0F;
                bits[colour][x] |= static_cast<unsigned char>(1 << bit);
                used[colour] = true;
            }
        }
        bool first = true;
        for (int colour = 0; colour < colour_count; colour++) {
            if (!used[colour])
                continue;
            // Returns to the start of the band, so the next colour draws over the same six lines.
            if (!first)
                output_append(out, "$", 1);
            first = false;
            output_format(out, "#%d", colour);
            // Trailing empty columns need not be sent.
            int end = width;
            while (end > 0 && bits[colour][end - 1] == 0)
                end--;
            int x = 0;
            while (x < end) {
                int run = 1;
                while (x + run < end && bits[colour][x + run] == bits[colour][x])
                    run++;
                // The run is counted in picture columns and widened by scale; the sixel character
                // is '?' plus the six-bit pattern, so pattern 3 gives 'B'.
                append_run(out, run * scale, static_cast<char>('?' + bits[colour][x]));
                x += run;
            }
        }
        // Moves down to the next band; none is sent after the last one.
        if (band + 6 < line_count)
            output_append(out, "-", 1);
    }
    output_append(out, "\x1b\\", 2);
}
