// Each image after the first covers only the cells that changed since the
// image before it and leaves the rest in place (disposal "do not dispose"),
// which keeps the file and the encoding time down to what moved.
#include "render/gif_export.h"

#include <gif_lib.h>

#include <cstring>

#include "art/picture_look.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/replace_file.h"

namespace {

constexpr int max_delay = 65535;   // hundredths: the field is 16 bits
constexpr int loop_forever = 0;

// A rectangle of cells, both ends included.
struct CellArea {
    int first_row, last_row;
    int first_column, last_column;
};

// The image waiting for its delay, which the next change decides.
struct PendingImage {
    unsigned char cells[frame_bytes];   // the screen it shows
    CellArea area;                                // what it covers
    long long tick;                               // playback tick it was taken at
    bool waiting;
};

struct GifWriter {
    GifFileType *gif;
    int columns;                                  // cells a row drawn, at most screen_columns
    const Font *font;
    BitSeven bit_seven;                           // how the images show attribute bit 7
    unsigned char shown[frame_bytes];   // the screen as the images so far leave it
    PendingImage pending;
    unsigned char line_pixels[screen_columns * 9];   // one scan line, colour numbers; fonts are 8 or 9 wide
    int images;
};

GifWriter writer;

int write_to_file(GifFileType *gif, const GifByteType *bytes, int count)
{
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(count), static_cast<FILE *>(gif->UserData)));
}

// The cells where `now` differs from `before`; false when none does.
bool changed_area(const unsigned char *before, const unsigned char *now, CellArea &area)
{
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

bool put_loop_extension(GifFileType *gif)
{
    static const GifByteType application[] = "NETSCAPE2.0";
    static const GifByteType loop[] = {1, loop_forever & 0xFF, loop_forever >> 8};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool write_pending(int delay)
{
    PendingImage &p = writer.pending;
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay < max_delay ? delay : max_delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t extension_length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(writer.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension_length), extension) !=
        GIF_OK)
        return false;

    const CellArea &a = p.area;
    const Font &font = *writer.font;
    int left = a.first_column * font.width;
    int width = (a.last_column - a.first_column + 1) * font.width;
    if (EGifPutImageDesc(writer.gif, left, a.first_row * font.height, width,
                         (a.last_row - a.first_row + 1) * font.height, false, nullptr) != GIF_OK)
        return false;
    for (int row = a.first_row; row <= a.last_row; row++) {
        for (int line = 0; line < font.height; line++) {
            render_scan_line(p.cells + row * row_bytes, writer.columns, font, line, writer.bit_seven,
                             writer.line_pixels);
            if (EGifPutLine(writer.gif, writer.line_pixels + left, width) != GIF_OK)
                return false;
        }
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
    int error = 0;
    writer.gif = EGifOpen(file, write_to_file, &error);
    if (writer.gif == nullptr)
        return false;
    EGifSetGifVersion(writer.gif, true);
    GifColorType colours[16];
    for (int colour = 0; colour < 16; colour++)
        colours[colour] = {picture_colour(colour).red, picture_colour(colour).green, picture_colour(colour).blue};
    ColorMapObject *palette = GifMakeMapObject(16, colours);
    bool written = palette != nullptr &&
                   EGifPutScreenDesc(writer.gif, writer.columns * font.width, screen_rows * font.height, 4, 0, palette) == GIF_OK &&
                   put_loop_extension(writer.gif);
    GifFreeMapObject(palette);

    feed_start(kind, ice_colours);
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
    if (EGifCloseFile(writer.gif, &error) != GIF_OK)
        written = false;
    writer.gif = nullptr;
    return written;
}

}  // namespace

int export_playback_gif(const char *path, ArtKind kind, int length, int columns, const Font &font, bool ice_colours,
                        bool blink_enabled, int bits_per_second)
{
    writer.columns = columns < screen_columns ? columns : screen_columns;
    writer.font = &font;
    FILE *file = begin_replacement(path, "gif");
    if (file == nullptr)
        return -1;
    bool written = write_animation(file, kind, length, ice_colours, blink_enabled, bits_per_second);
    if (finish_replacement(file, path, written) != 0)
        return -1;
    return writer.images;
}
