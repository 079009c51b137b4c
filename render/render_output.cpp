#include "render/render_output.h"

#include "art/canvas.h"
#include "art/cp437.h"
#include "art/picture_width.h"
#include "art/picture_look.h"
#include "render/colour_dump.h"

namespace {

// The colours of one cell as an SGR sequence: its exact colours, bit 7 as
// blink, or with blink disabled as a bright background.
int colour_sequence(const Rgb &fg, const Rgb &bg, unsigned char attribute, bool blink_enabled, char *out, int room)
{
    return std::snprintf(out, static_cast<size_t>(room), "\x1b[0;38;2;%d;%d;%d;48;2;%d;%d;%d%sm",
                         fg.red, fg.green, fg.blue, bg.red, bg.green, bg.blue,
                         blink_enabled && (attribute & 0x80) ? ";5" : "");
}

}  // namespace

int write_colour_text(const unsigned char *canvas, int columns, int rows, bool blink_enabled, std::FILE *out)
{
    // One row: a glyph of up to 3 bytes and a colour change a cell, the reset.
    static char line[picture_column_limit * (3 + 48) + 16];
    int row_bytes = 2 * columns;
    for (int row = 0; row < rows; row++) {
        const unsigned char *cell = canvas + row * row_bytes;
        int length = 0;
        long shown = -1;   // the attribute and the colours last sent
        for (int column = 0; column < row_bytes; column += 2) {
            Rgb fg, bg;
            cell_rgb(static_cast<long long>(cell - Canvas) + column, blink_enabled, fg, bg);
            long look = cell[column + 1] | static_cast<long>(fg.red) << 8 | fg.green << 16 |
                        static_cast<long>(fg.blue) << 24 | static_cast<long>(bg.red) << 32 |
                        static_cast<long>(bg.green) << 40 | static_cast<long>(bg.blue) << 48;
            if (look != shown) {
                shown = look;
                length += colour_sequence(fg, bg, cell[column + 1], blink_enabled, line + length,
                                          static_cast<int>(sizeof line) - length);
            }
            length += cp437_to_utf8(cell[column], line + length);
        }
        const char reset[] = "\x1b[0m\n";
        for (const char *c = reset; *c; c++)
            line[length++] = *c;
        if (std::fwrite(line, 1, static_cast<size_t>(length), out) != static_cast<size_t>(length))
            return -1;
    }
    return std::fflush(out) == 0 ? 0 : -1;
}

int write_canvas_dump(const unsigned char *canvas, int columns, int rows, std::FILE *out)
{
    size_t bytes = static_cast<size_t>(rows) * 2 * static_cast<size_t>(columns);
    if (std::fwrite(canvas, 1, bytes, out) != bytes)
        return -1;
    return std::fflush(out) == 0 ? 0 : -1;
}
