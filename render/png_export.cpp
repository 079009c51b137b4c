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
#include <vector>

#include "art/picture_look.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/replace_file.h"

namespace {

// Scan lines (a filter byte and 360 bytes of pixels each) compressed in one
// piece at most: some 5,800 text rows, more than almost any art has.
constexpr long whole_image_limit = 32L * 1024 * 1024;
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

// The picture being written: its cells and how they are drawn.
struct Picture {
    const unsigned char *cells;   // rows of 2 * columns bytes
    int columns;
    int row_count;
    const Font *font;
    bool blink_enabled;
    int width;        // pixels
    int line_bytes;   // a packed scan line: two pixels a byte
};

// One text row drawn, colour numbers a byte each; kept between rows and
// exports, grown to the widest and tallest row seen.
std::vector<unsigned char> row_pixels;

// Text row `row` of the picture as packed scan lines into `lines`, each after
// its filter byte (none) when `filter_bytes`; two pixels a byte.
void pack_row(const Picture &picture, int row, bool filter_bytes, unsigned char *lines)
{
    size_t row_size = static_cast<size_t>(picture.width) * picture.font->height;
    if (row_pixels.size() < row_size + 1)
        row_pixels.resize(row_size + 1);
    render_rows(picture.cells + static_cast<size_t>(row) * 2 * picture.columns, picture.columns, 1,
                *picture.font, picture.blink_enabled, row_pixels.data());
    for (int line = 0; line < picture.font->height; line++) {
        unsigned char *pixels = row_pixels.data() + static_cast<size_t>(line) * picture.width;
        // An odd width's last byte holds one pixel; the low half stays 0.
        unsigned char kept = pixels[picture.width];
        pixels[picture.width] = 0;
        if (filter_bytes)
            *lines++ = 0;
        for (int x = 0; x < picture.width; x += 2)
            *lines++ = static_cast<unsigned char>(pixels[x] << 4 | pixels[x + 1]);
        pixels[picture.width] = kept;
    }
}

// The IHDR chunk's data.
void fill_header(const Picture &picture, unsigned char *header)
{
    put_number(header, static_cast<unsigned long>(picture.width));
    put_number(header + 4, static_cast<unsigned long>(picture.row_count) * picture.font->height);
    header[8] = 4;    // bits a pixel
    header[9] = 3;    // colour type: palette
    header[10] = header[11] = header[12] = 0;   // deflate, adaptive filters, no interlace
}

// The whole PNG, its scan lines compressed in one piece; false on any failure.
bool write_whole_image(FILE *file, const Picture &picture)
{
    static libdeflate_compressor *compressor = libdeflate_alloc_compressor(whole_image_level);
    if (compressor == nullptr)
        return false;
    size_t row_length = static_cast<size_t>(picture.font->height) * (1 + picture.line_bytes);
    size_t raw_length = row_length * picture.row_count;
    size_t bound = libdeflate_zlib_compress_bound(compressor, raw_length);
    auto *raw = static_cast<unsigned char *>(std::malloc(raw_length));
    auto *packed = static_cast<unsigned char *>(std::malloc(bound));
    bool written = raw != nullptr && packed != nullptr;
    size_t packed_length = 0;
    if (written) {
        for (int row = 0; row < picture.row_count; row++)
            pack_row(picture, row, true, raw + row * row_length);
        packed_length = libdeflate_zlib_compress(compressor, raw, raw_length, packed, bound);
        written = packed_length > 0;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13];
    fill_header(picture, header);
    unsigned char colours[16 * 3];
    for (int colour = 0; colour < 16; colour++) {
        colours[colour * 3] = picture_colour(colour).red;
        colours[colour * 3 + 1] = picture_colour(colour).green;
        colours[colour * 3 + 2] = picture_colour(colour).blue;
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
bool stream_image(FILE *file, const Picture &picture)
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.row_count * picture.font->height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int colour = 0; colour < 16; colour++)
        colours[colour] = {picture_colour(colour).red, picture_colour(colour).green, picture_colour(colour).blue};
    png_set_PLTE(png, info, colours, 16);
    // Filters rarely pay for indexed images of flat colour.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);

    // Kept between exports, like row_pixels: the jump above must not skip a release.
    static std::vector<unsigned char> packed;
    packed.resize(static_cast<size_t>(picture.line_bytes) * picture.font->height);
    for (int row = 0; row < picture.row_count; row++) {
        pack_row(picture, row, false, packed.data());
        for (int line = 0; line < picture.font->height; line++)
            png_write_row(png, packed.data() + static_cast<size_t>(line) * picture.line_bytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_image(FILE *file, const Picture &picture)
{
    long raw_length = static_cast<long>(picture.row_count) * picture.font->height * (1 + picture.line_bytes);
    return raw_length <= whole_image_limit ? write_whole_image(file, picture) : stream_image(file, picture);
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
    int width = columns * font.width;
    Picture picture = {cells, columns, row_count, &font, blink_enabled, width, (width + 1) / 2};
    return finish_replacement(file, path, write_image(file, picture));
}
