// An indexed PNG of the picture's 16 colours (the VGA's, or the palette it
// brings), four bits a pixel to keep the file small and the compression
// quick; a picture whose cells have colours beyond them (24-bit and
// 256-colour art) takes eight bits and its colour table. Compressing is nearly
// all the cost of an export, so the scan lines go in rounds of two pieces, one
// drawn and compressed on this thread and one on a second, each whole by
// libdeflate; the pieces join into the one zlib stream a PNG holds
// (deflate_pieces.h), each round written as its own IDAT chunk. A picture of
// any height takes the same path, and the memory for the pieces is kept from
// one round and one export to the next. The image is written whole or not at
// all (replace_file.h).
#include "render/png_export.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "art/cell_colours.h"
#include "art/picture_width.h"
#include "pixels/font.h"
#include "pixels/picture_render.h"
#include "render/deflate_pieces.h"
#include "render/replace_file.h"

namespace {

// libdeflate's level 6: within a tenth of the size of level 9 on art, at a
// third of its time.
constexpr int compression_level = 6;
// Bytes of scan lines a piece holds at most (or a single text row, if more):
// large enough that the break between pieces costs nothing worth counting,
// small enough to stay near the caches and to split a small picture in two.
constexpr size_t piece_limit = 1 << 20;
constexpr int pieces_a_round = 2;   // one for each core

// The picture being written: its cells and how they are drawn.
struct Picture {
    const unsigned char *cells;   // rows of 2 * columns bytes
    int columns;
    int row_count;
    const Font *font;
    bool blink_enabled;
    int width;        // pixels
    int line_bytes;   // a scan line: its filter byte and two pixels a byte (a byte a pixel with `deep`)
    bool deep;        // colours beyond 16 (cell_colours.h): 8 bits a pixel, a longer palette
};

// One piece's work and the memory it keeps between rounds.
struct Piece {
    libdeflate_compressor *compressor;
    std::vector<unsigned char> row_pixels;   // one text row, colour numbers
    std::vector<unsigned char> lines;        // the piece's scan lines
    std::vector<unsigned char> packed;       // the same compressed
    size_t packed_length;
    unsigned long adler;                     // Adler-32 of its scan lines
    size_t line_length;
};

Piece pieces[pieces_a_round];

// Four bytes, most significant first, as PNG stores every number.
void put_number(unsigned char *at, unsigned long value)
{
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

struct Bytes {
    const unsigned char *data;
    size_t length;
};

// One chunk of the data in `parts` joined: length, type, data, and the CRC
// of type and data.
bool write_chunk(FILE *file, const char *type, const Bytes *parts, int part_count)
{
    size_t length = 0;
    for (int part = 0; part < part_count; part++)
        length += parts[part].length;
    unsigned char head[8];
    put_number(head, length);
    std::memcpy(head + 4, type, 4);
    if (std::fwrite(head, 1, 8, file) != 8)
        return false;
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    for (int part = 0; part < part_count; part++) {
        crc = libdeflate_crc32(crc, parts[part].data, parts[part].length);
        if (parts[part].length > 0 && std::fwrite(parts[part].data, 1, parts[part].length, file) != parts[part].length)
            return false;
    }
    unsigned char tail[4];
    put_number(tail, crc);
    return std::fwrite(tail, 1, 4, file) == 4;
}

bool write_chunk(FILE *file, const char *type, const unsigned char *data, size_t length)
{
    Bytes part = {data, length};
    return write_chunk(file, type, &part, 1);
}

// `count` pixels as count / 2 bytes, the first of each pair in the high half.
void pack_pixels(const unsigned char *__restrict pixels, int count, unsigned char *__restrict out)
{
    for (int x = 0; x < count; x += 2)
        out[x / 2] = static_cast<unsigned char>(pixels[x] << 4 | pixels[x + 1]);
}

// Text row `row` of the picture as scan lines into `lines`, each a filter
// byte (none) and two pixels a byte.
void pack_row(const Picture &picture, int row, std::vector<unsigned char> &row_pixels, unsigned char *lines)
{
    size_t row_size = static_cast<size_t>(picture.width) * picture.font->height;
    // One byte more: an odd width's last byte pairs its pixel with a 0.
    if (row_pixels.size() < row_size + 1)
        row_pixels.resize(row_size + 1);
    render_picture_rows(picture.cells + static_cast<size_t>(row) * 2 * picture.columns, picture.columns, 1,
                        *picture.font, picture.blink_enabled, row_pixels.data());
    for (int line = 0; line < picture.font->height; line++) {
        unsigned char *pixels = row_pixels.data() + static_cast<size_t>(line) * picture.width;
        unsigned char kept = pixels[picture.width];
        pixels[picture.width] = 0;
        *lines = 0;
        if (picture.deep)
            std::memcpy(lines + 1, pixels, static_cast<size_t>(picture.width));
        else
            pack_pixels(pixels, 2 * (picture.line_bytes - 1), lines + 1);
        lines += picture.line_bytes;
        pixels[picture.width] = kept;
    }
}

// Draws and compresses rows `first` to `end` (not included) into `piece`;
// false when the compressor cannot be had or fails.
bool compress_rows(const Picture &picture, int first, int end, bool last, Piece &piece)
{
    if (piece.compressor == nullptr)
        piece.compressor = libdeflate_alloc_compressor(compression_level);
    if (piece.compressor == nullptr)
        return false;
    size_t row_length = static_cast<size_t>(picture.font->height) * picture.line_bytes;
    piece.line_length = row_length * static_cast<size_t>(end - first);
    if (piece.lines.size() < piece.line_length)
        piece.lines.resize(piece.line_length);
    for (int row = first; row < end; row++)
        pack_row(picture, row, piece.row_pixels, piece.lines.data() + (row - first) * row_length);
    size_t bound = piece_bound(piece.compressor, piece.line_length);
    if (piece.packed.size() < bound)
        piece.packed.resize(bound);
    piece.adler = libdeflate_adler32(1, piece.lines.data(), piece.line_length);
    piece.packed_length = compress_piece(piece.compressor, piece.lines.data(), piece.line_length, last,
                                         piece.packed.data(), piece.packed.size());
    return piece.packed_length > 0;
}

// The signature, the header and the palette.
bool write_head(FILE *file, const Picture &picture)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13];
    put_number(header, static_cast<unsigned long>(picture.width));
    put_number(header + 4, static_cast<unsigned long>(picture.row_count) * picture.font->height);
    header[8] = picture.deep ? 8 : 4;    // bits a pixel
    header[9] = 3;    // colour type: palette
    header[10] = header[11] = header[12] = 0;   // deflate, adaptive filters, no interlace
    unsigned char colours[picture_colour_limit * 3];
    int count = picture.deep ? picture_colours.count : 16;
    for (int colour = 0; colour < count; colour++) {
        Rgb rgb = picture_table_colour(colour);
        colours[colour * 3] = rgb.red;
        colours[colour * 3 + 1] = rgb.green;
        colours[colour * 3 + 2] = rgb.blue;
    }
    return std::fwrite(signature, 1, 8, file) == 8 && write_chunk(file, "IHDR", header, 13) &&
           write_chunk(file, "PLTE", colours, static_cast<size_t>(count) * 3);
}

// The PNG; false on any failure.
bool write_image(FILE *file, const Picture &picture)
{
    bool written = write_head(file, picture);
    // The zlib stream's header: deflate with a 32 KiB window, the default level.
    static const unsigned char zlib_header[2] = {0x78, 0x9C};
    unsigned long adler = 1;
    size_t row_length = static_cast<size_t>(picture.font->height) * picture.line_bytes;
    int piece_rows = row_length >= piece_limit ? 1 : static_cast<int>(piece_limit / row_length);
    for (int first = 0; written && first < picture.row_count;) {
        int round_rows = picture.row_count - first;
        if (round_rows > pieces_a_round * piece_rows)
            round_rows = pieces_a_round * piece_rows;
        int middle = first + (round_rows + 1) / 2;
        int end = first + round_rows;
        bool last = end == picture.row_count;
        bool first_done = false, second_done = true;
        if (middle < end) {
            std::thread second([&] { second_done = compress_rows(picture, middle, end, last, pieces[1]); });
            first_done = compress_rows(picture, first, middle, false, pieces[0]);
            second.join();
        } else {
            first_done = compress_rows(picture, first, middle, last, pieces[0]);
        }
        if (!first_done || !second_done)
            return false;
        Bytes parts[4];
        int part_count = 0;
        if (first == 0)
            parts[part_count++] = {zlib_header, 2};
        adler = adler32_combine(adler, pieces[0].adler, static_cast<z_off_t>(pieces[0].line_length));
        parts[part_count++] = {pieces[0].packed.data(), pieces[0].packed_length};
        if (middle < end) {
            adler = adler32_combine(adler, pieces[1].adler, static_cast<z_off_t>(pieces[1].line_length));
            parts[part_count++] = {pieces[1].packed.data(), pieces[1].packed_length};
        }
        unsigned char trailer[4];
        put_number(trailer, adler);
        if (last)
            parts[part_count++] = {trailer, 4};
        written = write_chunk(file, "IDAT", parts, part_count);
        first = end;
    }
    return written && write_chunk(file, "IEND", nullptr, 0);
}

}  // namespace

int export_png(const char *path, const unsigned char *cells, int columns, int row_count, const Font &font,
               bool blink_enabled)
{
    if (columns < 1 || columns > picture_column_limit)
        return -1;
    // An empty picture still gives its first row: a PNG has at least one line.
    if (row_count < 1)
        row_count = 1;
    FILE *file = begin_replacement(path, "png");
    if (file == nullptr)
        return -1;
    int width = columns * font.width;
    bool deep = picture_has_more_colours();
    Picture picture = {cells, columns, row_count, &font, blink_enabled, width,
                       1 + (deep ? width : (width + 1) / 2), deep};
    return finish_replacement(file, path, write_image(file, picture));
}
