#include "render/render_output.h"

#include "art/canvas.h"
#include "art/cp437.h"
#include "art/picture_look.h"

namespace {

// The colours of one attribute as an SGR sequence: bit 7 as blink, or with
// blink disabled as a bright background.
int colour_sequence(unsigned char attribute, bool blink_enabled, char *out, int room)
{
    const Rgb &fg = picture_colour(attribute & 0x0F);
    const Rgb &bg = picture_colour((attribute >> 4) & (blink_enabled ? 0x07 : 0x0F));
    return std::snprintf(out, static_cast<size_t>(room), "\x1b[0;38;2;%d;%d;%d;48;2;%d;%d;%d%sm",
                         fg.red, fg.green, fg.blue, bg.red, bg.green, bg.blue,
                         blink_enabled && (attribute & 0x80) ? ";5" : "");
}

}  // namespace

int write_colour_text(const unsigned char *canvas, int rows, bool blink_enabled, std::FILE *out)
{
    // One row: a glyph of up to 3 bytes and a colour change a cell, the reset.
    static char line[canvas_columns * (3 + 48) + 16];
    for (int row = 0; row < rows; row++) {
        const unsigned char *cell = canvas + row * canvas_row_bytes;
        int length = 0;
        int shown_attribute = -1;
        for (int column = 0; column < canvas_row_bytes; column += 2) {
            if (cell[column + 1] != shown_attribute) {
                shown_attribute = cell[column + 1];
                length += colour_sequence(cell[column + 1], blink_enabled, line + length,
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

int write_canvas_dump(const unsigned char *canvas, int rows, std::FILE *out)
{
    size_t bytes = static_cast<size_t>(rows) * canvas_row_bytes;
    if (std::fwrite(canvas, 1, bytes, out) != bytes)
        return -1;
    return std::fflush(out) == 0 ? 0 : -1;
}
