// Each image after the first covers only the cells that changed since the
// image before it and leaves the rest in place (disposal "do not dispose"),
// which keeps the file and the encoding time down to what moved. The file is
// written here, byte by byte as the format lays it out; the image data goes
// through our own LZW encoder (gif_lzw.h).
#include "render/gif_export.h"

#include <cstdio>
#include <cstring>

#include "art/picture_look.h"
#include "art/picture_width.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/gif_lzw.h"
#include "render/replace_file.h"

namespace {

constexpr int max_delay = 65535;   // hundredths: the field is 16 bits

// A rectangle of cells, both ends included.
struct CellArea {
    int first_row, last_row;
    int first_column, last_column;
};

// The image waiting for its delay, which the next change decides.
struct PendingImage {
    unsigned char cells[playback_cell_bytes];   // the screen it shows
    CellArea area;                                // what it covers
    long long tick;                               // playback tick it was taken at
    bool waiting;
};

struct GifWriter {
    FILE *file;
    int columns;                                  // the playback screen's width in cells
    const Font *font;
    BitSeven bit_seven;                           // how the images show attribute bit 7
    unsigned char shown[playback_cell_bytes];   // the screen as the images so far leave it
    PendingImage pending;
    unsigned char line_pixels[picture_column_limit * 9];   // one scan line, colour numbers; fonts are 8 or 9 wide
    int images;
    long bytes;       // written so far
    bool too_large;   // the next image would pass gif_byte_ceiling
};

GifWriter writer;

bool put_bytes(const unsigned char *bytes, size_t count)
{
    writer.bytes += static_cast<long>(count);
    return std::fwrite(bytes, 1, count, writer.file) == count;
}

// A 16-bit number, least significant byte first, as GIF stores them.
void put_short(unsigned char *at, int value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// The cells where `now` differs from `before`; false when none does.
bool changed_area(const unsigned char *before, const unsigned char *now, CellArea &area)
{
    int row_bytes = playback_screen.row_bytes;
    area = {screen_rows, -1, writer.columns, -1};
    for (int row = 0; row < screen_rows; row++) {
        const unsigned char *a = before + row * row_bytes;
        const unsigned char *b = now + row * row_bytes;
        if (std::memcmp(a, b, 2 * static_cast<size_t>(writer.columns)) == 0)
            continue;
        if (area.first_row > row)
            area.first_row = row;
        area.last_row = row;
        for (int column = 0; column < writer.columns; column++) {
            if (a[2 * column] == b[2 * column] && a[2 * column + 1] == b[2 * column + 1])
                continue;
            if (area.first_column > column)
                area.first_column = column;
            if (area.last_column < column)
                area.last_column = column;
        }
    }
    return area.last_row >= 0;
}

// The header, the screen of `width` by `height` pixels with the VGA's 16
// colours, and the extension that loops the animation for ever.
bool put_head(int width, int height)
{
    unsigned char head[6 + 7 + 16 * 3 + 19];
    std::memcpy(head, "GIF89a", 6);
    put_short(head + 6, width);
    put_short(head + 8, height);
    head[10] = 0xB3;   // a global colour table of 16, colour resolution 4 bits
    head[11] = 0;      // background colour
    head[12] = 0;      // no aspect ratio given
    for (int colour = 0; colour < 16; colour++) {
        head[13 + colour * 3] = picture_colour(colour).red;
        head[13 + colour * 3 + 1] = picture_colour(colour).green;
        head[13 + colour * 3 + 2] = picture_colour(colour).blue;
    }
    static const unsigned char loop[19] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                           3,    1,    0,  0,   0};   // sub-block 1: loop count 0, for ever
    std::memcpy(head + 13 + 16 * 3, loop, sizeof loop);
    return put_bytes(head, sizeof head);
}

bool write_pending(int delay)
{
    PendingImage &p = writer.pending;
    const CellArea &a = p.area;
    const Font &font = *writer.font;
    int left = a.first_column * font.width;
    int width = (a.last_column - a.first_column + 1) * font.width;
    unsigned char head[8 + 10];
    // The graphic control extension: the delay, "do not dispose", no transparency.
    head[0] = 0x21;
    head[1] = 0xF9;
    head[2] = 4;
    head[3] = 1 << 2;
    put_short(head + 4, delay < max_delay ? delay : max_delay);
    head[6] = 0xFF;   // the unused transparent colour, as giflib wrote it: files stay as they were
    head[7] = 0;
    // The image descriptor: where it lies, no colour table of its own, not interlaced.
    head[8] = 0x2C;
    put_short(head + 9, left);
    put_short(head + 11, a.first_row * font.height);
    put_short(head + 13, width);
    put_short(head + 15, (a.last_row - a.first_row + 1) * font.height);
    head[17] = 0;
    if (!put_bytes(head, sizeof head))
        return false;
    lzw_begin(writer.file);
    for (int row = a.first_row; row <= a.last_row; row++) {
        for (int line = 0; line < font.height; line++) {
            render_scan_line(p.cells + row * playback_screen.row_bytes, writer.columns, font, line, writer.bit_seven,
                             writer.line_pixels);
            lzw_add(writer.line_pixels + left, width);
        }
    }
    long data_bytes = lzw_end();
    if (data_bytes < 0)
        return false;
    writer.bytes += data_bytes;
    if (writer.bytes > gif_byte_ceiling) {
        writer.too_large = true;
        return false;
    }
    writer.images++;
    p.waiting = false;
    return true;
}

// The screen at playback tick `tick`: when it changed, the image before it
// gets its delay and this one waits for its own.
bool take_image(long long tick)
{
    CellArea area;
    if (!changed_area(writer.shown, playback_screen.cells, area))
        return true;
    if (writer.pending.waiting && !write_pending(static_cast<int>(
                                      2 * (tick - writer.pending.tick) < max_delay ? 2 * (tick - writer.pending.tick)
                                                                                   : max_delay)))
        return false;
    size_t frame_bytes = static_cast<size_t>(playback_screen.frame_bytes);
    std::memcpy(writer.shown, playback_screen.cells, frame_bytes);
    std::memcpy(writer.pending.cells, playback_screen.cells, frame_bytes);
    writer.pending.area = area;
    writer.pending.tick = tick;
    writer.pending.waiting = true;
    return true;
}

bool write_animation(FILE *file, ArtKind kind, int length, bool ice_colours, bool blink_enabled, int bits_per_second)
{
    const Font &font = *writer.font;
    writer.bit_seven = blink_enabled ? BitSevenBlinkShown : BitSevenBackground;
    writer.file = file;
    writer.bytes = 0;
    writer.too_large = false;
    bool written = put_head(writer.columns * font.width, screen_rows * font.height);

    feed_start(kind, ice_colours, writer.columns);
    // The first image is the whole screen, so the animation never shows
    // what a viewer puts behind it.
    std::memset(writer.shown, 0xFF, sizeof writer.shown);
    writer.pending.waiting = false;
    writer.images = 0;
    PlaybackPace pace = {bits_per_second, gif_ticks_per_second, 0, 0};
    int position = 0;
    while (written && position < length) {
        pace.ticks++;
        int target = paced_position(pace, length);
        feed_bytes(position, target);
        position = target;
        if (position == length)
            feed_end();
        written = take_image(pace.ticks);
    }
    // An empty file still shows its empty screen.
    if (written && writer.images == 0 && !writer.pending.waiting)
        written = take_image(pace.ticks);
    if (written && writer.pending.waiting)
        written = write_pending(gif_final_hundredths);
    static const unsigned char trailer = 0x3B;
    return written && put_bytes(&trailer, 1);
}

}  // namespace

int export_playback_gif(const char *path, ArtKind kind, int length, int columns, const Font &font, bool ice_colours,
                        bool blink_enabled, int bits_per_second)
{
    if (columns < 1 || columns > picture_column_limit)
        return -1;
    writer.columns = columns;
    writer.font = &font;
    FILE *file = begin_replacement(path, "gif");
    if (file == nullptr)
        return -1;
    bool written = write_animation(file, kind, length, ice_colours, blink_enabled, bits_per_second);
    if (finish_replacement(file, path, written) != 0)
        return writer.too_large ? gif_too_large : -1;
    return writer.images;
}
