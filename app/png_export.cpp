// A 16-colour indexed PNG: the palette is exactly the VGA's, and four bits a
// pixel keep the file small and the compression quick. The image is written
// whole or not at all (replace_file.h).
#include "app/png_export.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "app/replace_file.h"
#include "screen/palette.h"
#include "screen/vga_render.h"

namespace {

// libpng's default handlers print their own lines; the caller reports failure.
[[noreturn]] void png_failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Sets up libpng on `file`, writes the rows and finishes the image; false on
// any error libpng reports.
bool write_image(FILE *file, const unsigned char *cells, int row_count, bool blink_enabled)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping here; nothing below owns anything
    // that the jump would skip releasing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen_width, row_count * cell_height, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int colour = 0; colour < 16; colour++)
        colours[colour] = {vga_palette[colour].red, vga_palette[colour].green, vga_palette[colour].blue};
    png_set_PLTE(png, info, colours, 16);
    // Filters rarely pay for indexed images of flat colour.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);

    static unsigned char row_pixels[screen_width * cell_height];   // one text row, colour numbers
    static unsigned char packed[screen_width / 2];                 // one scan line, two pixels a byte
    for (int row = 0; row < row_count; row++) {
        render_rows(cells + row * row_bytes, 1, blink_enabled, row_pixels);
        for (int line = 0; line < cell_height; line++) {
            const unsigned char *pixels = row_pixels + line * screen_width;
            for (int x = 0; x < screen_width; x += 2)
                packed[x / 2] = static_cast<unsigned char>(pixels[x] << 4 | pixels[x + 1]);
            png_write_row(png, packed);
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int export_png(const char *path, const unsigned char *cells, int row_count, bool blink_enabled)
{
    // An empty picture still gives its first row: a PNG has at least one line.
    if (row_count < 1)
        row_count = 1;
    FILE *file = begin_replacement(path, "png");
    if (file == nullptr)
        return -1;
    return finish_replacement(file, path, write_image(file, cells, row_count, blink_enabled));
}
