// A 16-colour indexed PNG: the palette is exactly the VGA's, and four bits a
// pixel keep the file small and the compression quick. Compressing is nearly
// all the cost of an export: a picture of up to whole_image_limit bytes of
// scan lines is compressed in one piece by libdeflate, twice as fast as zlib
// and a little smaller; a taller one is streamed through libpng and zlib. The
// image is written whole or not at all (replace_file.h).
#include "render/png_export.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/palette.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/replace_file.h"

namespace {

// Scan lines (a filter byte and 360 bytes of pixels each at 80 columns of 9
// pixels) compressed in one piece at most: some 5,800 text rows of 16 lines,
// more than almost any art has.
constexpr long whole_image_limit = 32L * 1024 * 1024;
constexpr int widest_row = screen_columns * 9;   // pixels of a row of the widest cells
// libdeflate's level 7: smaller than zlib's 6, still twice as fast.
constexpr int whole_image_level = 7;

// Four bytes, most significant first, as PNG stores every number.
void put_number(unsigned char *at, unsigned long value)
{
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// One chunk: length, type, data, and the CRC of type and data.
bool write_chunk(FILE *file, const char *type, const unsigned char *data, unsigned long length)
{
    unsigned char head[8];
    put_number(head, length);
    std::memcpy(head + 4, type, 4);
    unsigned long crc = crc32(0, head + 4, 4);
    if (length > 0)
        crc = crc32(crc, data, static_cast<uInt>(length));
    unsigned char tail[4];
    put_number(tail, crc);
    return std::fwrite(head, 1, 8, file) == 8 && (length == 0 || std::fwrite(data, 1, length, file) == length) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// Bytes of one scan line: a filter byte, then two pixels a byte.
int scan_line_bytes(int columns, const Font &font)
{
    return 1 + (columns * font.width + 1) / 2;
}

// Every scan line of the picture into `lines`: a filter byte (none), then
// two pixels a byte.
void pack_scan_lines(const unsigned char *cells, int columns, int row_count, const Font &font, bool blink_enabled,
                     unsigned char *lines)
{
    static unsigned char row_pixels[widest_row * glyph_line_limit + 1];   // one text row, colour numbers
    int width = columns * font.width;
    row_pixels[width] = 0;   // the unused half of an odd width's last byte
    for (int row = 0; row < row_count; row++) {
        render_rows(cells + row * 2 * columns, columns, 1, font, blink_enabled, row_pixels);
        for (int line = 0; line < font.height; line++) {
            const unsigned char *pixels = row_pixels + line * width;
            *lines++ = 0;
            for (int x = 0; x < width; x += 2)
                *lines++ = static_cast<unsigned char>(pixels[x] << 4 | (x + 1 < width ? pixels[x + 1] : 0));
        }
    }
}

// The whole PNG, its scan lines compressed in one piece; false on any failure.
bool write_whole_image(FILE *file, const unsigned char *cells, int columns, int row_count, const Font &font,
                       bool blink_enabled)
{
    static libdeflate_compressor *compressor = libdeflate_alloc_compressor(whole_image_level);
    if (compressor == nullptr)
        return false;
    size_t raw_length = static_cast<size_t>(row_count) * font.height * scan_line_bytes(columns, font);
    size_t bound = libdeflate_zlib_compress_bound(compressor, raw_length);
    auto *raw = static_cast<unsigned char *>(std::malloc(raw_length));
    auto *packed = static_cast<unsigned char *>(std::malloc(bound));
    bool written = raw != nullptr && packed != nullptr;
    size_t packed_length = 0;
    if (written) {
        pack_scan_lines(cells, columns, row_count, font, blink_enabled, raw);
        packed_length = libdeflate_zlib_compress(compressor, raw, raw_length, packed, bound);
        written = packed_length > 0;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13];
    put_number(header, static_cast<unsigned long>(columns) * font.width);
    put_number(header + 4, static_cast<unsigned long>(row_count) * font.height);
    header[8] = 4;    // bits a pixel
    header[9] = 3;    // colour type: palette
    header[10] = header[11] = header[12] = 0;   // deflate, adaptive filters, no interlace
    unsigned char colours[16 * 3];
    for (int colour = 0; colour < 16; colour++) {
        colours[colour * 3] = vga_palette[colour].red;
        colours[colour * 3 + 1] = vga_palette[colour].green;
        colours[colour * 3 + 2] = vga_palette[colour].blue;
    }
    written = written && std::fwrite(signature, 1, 8, file) == 8 && write_chunk(file, "IHDR", header, 13) &&
              write_chunk(file, "PLTE", colours, sizeof colours) &&
              write_chunk(file, "IDAT", packed, packed_length) && write_chunk(file, "IEND", nullptr, 0);
    std::free(raw);
    std::free(packed);
    return written;
}

// libpng's default handlers print their own lines; the caller reports failure.
[[noreturn]] void png_failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// Sets up libpng on `file`, writes the rows and finishes the image; false on
// any error libpng reports. For pictures too tall to compress in one piece.
bool stream_image(FILE *file, const unsigned char *cells, int columns, int row_count, const Font &font,
                  bool blink_enabled)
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
    int width = columns * font.width;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(row_count * font.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int colour = 0; colour < 16; colour++)
        colours[colour] = {vga_palette[colour].red, vga_palette[colour].green, vga_palette[colour].blue};
    png_set_PLTE(png, info, colours, 16);
    // Filters rarely pay for indexed images of flat colour.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);

    static unsigned char row_pixels[widest_row * glyph_line_limit];   // one text row, colour numbers
    static unsigned char packed[widest_row / 2 + 1];                  // one scan line, two pixels a byte
    for (int row = 0; row < row_count; row++) {
        render_rows(cells + row * 2 * columns, columns, 1, font, blink_enabled, row_pixels);
        for (int line = 0; line < font.height; line++) {
            const unsigned char *pixels = row_pixels + line * width;
            for (int x = 0; x < width; x += 2)
                packed[x / 2] = static_cast<unsigned char>(pixels[x] << 4 | (x + 1 < width ? pixels[x + 1] : 0));
            png_write_row(png, packed);
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_image(FILE *file, const unsigned char *cells, int columns, int row_count, const Font &font,
                 bool blink_enabled)
{
    long raw_length = static_cast<long>(row_count) * font.height * scan_line_bytes(columns, font);
    return raw_length <= whole_image_limit
               ? write_whole_image(file, cells, columns, row_count, font, blink_enabled)
               : stream_image(file, cells, columns, row_count, font, blink_enabled);
}

}  // namespace

int export_png(const char *path, const unsigned char *cells, int columns, int row_count, const Font &font,
               bool blink_enabled)
{
    // An empty picture still gives its first row: a PNG has at least one line.
    if (row_count < 1)
        row_count = 1;
    FILE *file = begin_replacement(path, "png");
    if (file == nullptr)
        return -1;
    return finish_replacement(file, path, write_image(file, cells, columns, row_count, font, blink_enabled));
}
