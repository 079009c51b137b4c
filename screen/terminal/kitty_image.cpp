// Compression makes a band of art cost kilobytes instead of megabytes: a
// scaled pixel repeats `scale` times across and its line `scale` times down,
// which deflate folds away.
#include "screen/terminal/kitty_image.h"

#include <zlib.h>

#include <cstdlib>

#include "art/palette.h"
#include "screen/vga.h"

namespace {

// 4096 base64 bytes carry 3072 raw bytes (4096 / 4 * 3). Each full chunk is a multiple of 3, so
// only the last chunk can need '=' padding.
constexpr int raw_chunk_bytes = kitty_chunk_bytes / 4 * 3;
const char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Deflate output in memory from realloc: `used` bytes are filled and `capacity` bytes are
// allocated. The caller frees `bytes`, including after a failure.
struct Compressed {
    unsigned char *bytes;
    int capacity;
    int used;
};

// Feeds `length` bytes to the stream, collecting what comes out.
bool deflate_into(z_stream &stream, Compressed &compressed, const unsigned char *bytes, int length, int flush)
{
    stream.next_in = const_cast<unsigned char *>(bytes);
    stream.avail_in = static_cast<uInt>(length);
    do {
        // At least 64 KiB of room is kept before each deflate call. Capacity grows as double plus
        // 64 KiB (0, 65536, 196608, ...) and fails rather than pass graphics_output_ceiling.
        if (compressed.capacity - compressed.used < 65536) {
            int grown = compressed.capacity * 2 + 65536;
            if (grown > graphics_output_ceiling)
                return false;
            void *larger = std::realloc(compressed.bytes, static_cast<size_t>(grown));
            if (larger == nullptr)
                return false;
            compressed.bytes = static_cast<unsigned char *>(larger);
            compressed.capacity = grown;
        }
        stream.next_out = compressed.bytes + compressed.used;
        stream.avail_out = static_cast<uInt>(compressed.capacity - compressed.used);
        int status = deflate(&stream, flush);
        // avail_out is the room deflate left unfilled, so capacity minus it is the new end of the
        // output.
        compressed.used = compressed.capacity - static_cast<int>(stream.avail_out);
        if (status == Z_STREAM_END)
            return true;
        // Z_BUF_ERROR only says no progress was possible on this call; any other status besides
        // Z_OK is a failure.
        if (status != Z_OK && status != Z_BUF_ERROR)
            return false;
    } while (stream.avail_in > 0 || (flush == Z_FINISH));
    return true;
}

// The picture's lines, scaled and in RGB, through deflate.
bool compress_lines(const PictureRows &rows, int first_line, int line_count, int scale, Compressed &compressed)
{
    z_stream stream = {};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return false;
    int width = screen_width * scale;
    unsigned char colours[screen_width];
    // One scaled line of RGB, 3 bytes a pixel: at scale 2 that is screen_width * 6 bytes.
    unsigned char *rgb = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(width) * 3));
    bool ok = rgb != nullptr;
    for (int line = first_line; ok && line < first_line + line_count; line++) {
        picture_line(rows, line, colours);
        unsigned char *out = rgb;
        for (int x = 0; x < screen_width; x++) {
            const Rgb &colour = vga_shown_colour(colours[x]);
            for (int copy = 0; copy < scale; copy++) {
                *out++ = colour.red;
                *out++ = colour.green;
                *out++ = colour.blue;
            }
        }
        // The same scaled line is fed `scale` times, which repeats each source line down the
        // image.
        for (int copy = 0; ok && copy < scale; copy++)
            ok = deflate_into(stream, compressed, rgb, width * 3, Z_NO_FLUSH);
    }
    if (ok)
        ok = deflate_into(stream, compressed, nullptr, 0, Z_FINISH);
    // The stream is ended and the line buffer freed on every path, whether or not compression
    // succeeded.
    deflateEnd(&stream);
    std::free(rgb);
    return ok;
}

}  // namespace

int base64_encode(const unsigned char *bytes, int length, char *text)
{
    int out = 0;
    for (int i = 0; i < length; i += 3) {
        unsigned value = static_cast<unsigned>(bytes[i]) << 16;
        if (i + 1 < length)
            value |= static_cast<unsigned>(bytes[i + 1]) << 8;
        if (i + 2 < length)
            value |= bytes[i + 2];
        text[out++] = base64_digits[(value >> 18) & 63];
        text[out++] = base64_digits[(value >> 12) & 63];
        // Missing input bytes are zero in `value`, and their output digits become '=': one
        // leftover byte gives two digits and "==".
        text[out++] = i + 1 < length ? base64_digits[(value >> 6) & 63] : '=';
        text[out++] = i + 2 < length ? base64_digits[value & 63] : '=';
    }
    return out;
}

void kitty_send_lines(GraphicsOutput *out, const char *keys, const PictureRows &rows, int first_line,
                      int line_count, int scale)
{
    Compressed compressed = {nullptr, 0, 0};
    // A failed compression marks the whole output failed, so the caller sends none of this frame.
    if (!compress_lines(rows, first_line, line_count, scale, compressed)) {
        std::free(compressed.bytes);
        out->failed = true;
        return;
    }
    char text[kitty_chunk_bytes];
    for (int at = 0; at < compressed.used; at += raw_chunk_bytes) {
        int length = compressed.used - at < raw_chunk_bytes ? compressed.used - at : raw_chunk_bytes;
        // m=1 on every chunk but the last tells the terminal that more data follows.
        int more = at + length < compressed.used ? 1 : 0;
        // Only the first chunk names the keys, 24-bit RGB (f=24), zlib data (o=z) and the pixel
        // size. Later chunks carry just m and q.
        if (at == 0)
            output_format(out, "\x1b_G%s,f=24,o=z,s=%d,v=%d,q=2,m=%d;", keys, screen_width * scale,
                          line_count * scale, more);
        else
            output_format(out, "\x1b_Gm=%d,q=2;", more);
        output_append(out, text, base64_encode(compressed.bytes + at, length, text));
        output_append(out, "\x1b\\", 2);
    }
    std::free(compressed.bytes);
}

void kitty_place(GraphicsOutput *out, int id, int row, int column, int source_y, int width, int height)
{
    // Terminal positions count from 1, hence the +1. C=1 leaves the cursor where the image was
    // placed.
    output_format(out, "\x1b[%d;%dH\x1b_Ga=p,i=%d,p=1,x=0,y=%d,w=%d,h=%d,C=1,q=2\x1b\\", row + 1, column + 1, id,
                  source_y, width, height);
}

void kitty_hide(GraphicsOutput *out, int id)
{
    output_format(out, "\x1b_Ga=d,d=i,i=%d,q=2\x1b\\", id);
}

void kitty_delete_all(GraphicsOutput *out)
{
    output_append(out, kitty_delete_all_bytes, sizeof kitty_delete_all_bytes - 1);
}
