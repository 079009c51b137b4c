// Every GIF we write, decoded by giflib: the LZW data of pixel runs that
// cross each code size and fill the table, and the images of a playback,
// composed one over the other as a viewer shows them, against the playback
// screen at the moment each image is timed for.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "corpus_path.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/gif_export.h"
#include "render/gif_lzw.h"
#include "scratch_directory.h"

namespace {

// A one-image GIF of `width` by `height` of these pixels, through lzw_add in
// pieces of `piece` pixels.
void write_one_image(const std::string &path, const std::vector<unsigned char> &pixels, int width, int height,
                     int piece)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    unsigned char head[13 + 48 + 10] = {'G', 'I', 'F', '8', '9', 'a'};
    head[6] = static_cast<unsigned char>(width);
    head[7] = static_cast<unsigned char>(width >> 8);
    head[8] = static_cast<unsigned char>(height);
    head[9] = static_cast<unsigned char>(height >> 8);
    head[10] = 0xB3;
    head[61] = 0x2C;
    std::memcpy(head + 66, head + 6, 4);
    std::fwrite(head, 1, sizeof head, file);
    lzw_begin(file);
    for (size_t at = 0; at < pixels.size(); at += static_cast<size_t>(piece))
        lzw_add(pixels.data() + at, static_cast<int>(std::min<size_t>(static_cast<size_t>(piece), pixels.size() - at)));
    EXPECT_GT(lzw_end(), 0);
    std::fputc(0x3B, file);
    std::fclose(file);
}

GifFileType *slurped(const std::string &path)
{
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (gif != nullptr && DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    return gif;
}

}  // namespace

TEST(GifLzw, GiflibDecodesEveryRunAndNoise)
{
    struct Case {
        const char *name;
        int width, height, piece;
    } cases[] = {
        {"one pixel", 1, 1, 1},
        {"a few in odd pieces", 13, 3, 5},
        {"a screen, the table cleared many times", 720, 400, 720},
        {"a tall strip in pieces of one", 9, 700, 1},
    };
    ScratchDirectory scratch;
    std::string directory = scratch.path();
    for (const Case &c : cases)
        for (const char *content : {"flat", "noise", "stripes"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + content);
            std::vector<unsigned char> pixels(static_cast<size_t>(c.width) * c.height);
            unsigned state = 7;
            for (size_t i = 0; i < pixels.size(); i++) {
                state = state * 1103515245u + 12345u;
                pixels[i] = static_cast<unsigned char>(std::string(content) == "flat"    ? 6
                                                       : std::string(content) == "noise" ? state >> 28
                                                                                         : i / 3 % 16);
            }
            std::string path = directory + "/one.gif";
            write_one_image(path, pixels, c.width, c.height, c.piece);
            GifFileType *gif = slurped(path);
            ASSERT_NE(gif, nullptr);
            ASSERT_EQ(gif->ImageCount, 1);
            EXPECT_EQ(0, std::memcmp(gif->SavedImages[0].RasterBits, pixels.data(), pixels.size()));
            int error = 0;
            DGifCloseFile(gif, &error);
        }
}

namespace {

// The screen's pixels at playback tick `tick`, fed from the start.
void screen_at(ArtKind kind, int bits_per_second, long long tick, std::vector<unsigned char> &pixels)
{
    feed_start(kind);
    PlaybackPace pace = {bits_per_second, gif_ticks_per_second, 0, tick};
    int position = paced_position(pace, load_length);
    feed_bytes(0, position);
    if (position == load_length)
        feed_end();
    render_rows(playback_screen.cells, screen_columns, screen_rows, vga_font, true, pixels.data());
}

// Exports the playback of LoadBuffer, decodes it with giflib and checks each
// image, laid over those before it, against the screen at its time.
void check_playback(const std::string &path, ArtKind kind, int bits_per_second)
{
    int images = export_playback_gif(path.c_str(), kind, load_length, screen_columns, vga_font, false, true,
                                     bits_per_second);
    ASSERT_GT(images, 0);
    GifFileType *gif = slurped(path);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->ImageCount, images);
    ASSERT_EQ(gif->SWidth, screen_width);
    ASSERT_EQ(gif->SHeight, screen_height);
    std::vector<unsigned char> shown(screen_pixels, 0xFF), expected(screen_pixels);
    long long tick = 1;   // the first image is the screen after the first tick
    for (int image = 0; image < gif->ImageCount; image++) {
        SCOPED_TRACE("image " + std::to_string(image));
        const SavedImage &saved = gif->SavedImages[image];
        const GifImageDesc &area = saved.ImageDesc;
        for (int y = 0; y < area.Height; y++)
            std::memcpy(&shown[static_cast<size_t>(area.Top + y) * screen_width + area.Left],
                        saved.RasterBits + static_cast<size_t>(y) * area.Width, static_cast<size_t>(area.Width));
        screen_at(kind, bits_per_second, tick, expected);
        ASSERT_EQ(0, std::memcmp(shown.data(), expected.data(), expected.size()));
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, image, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        tick += control.DelayTime / 2;
    }
    int error = 0;
    DGifCloseFile(gif, &error);
}

}  // namespace

TEST(GifExport, EveryImageOfAPlaybackIsTheScreenAtItsTime)
{
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    // Coloured lines that scroll the screen, a cursor that jumps back up
    // and a blinking cell: images of one cell, of a few rows and of all.
    std::string art;
    for (int line = 0; line < 40; line++)
        art += "\x1b[" + std::to_string(30 + line % 8) + ";4" + std::to_string(line % 7) + "mline " +
               std::to_string(line) + " \xdb\xb0\xc4\xc4\r\n";
    art += "\x1b[5;10H\x1b[5;33mX\x1b[1;1Hend";
    load_memory(reinterpret_cast<const unsigned char *>(art.data()), static_cast<long long>(art.size()));
    ScratchDirectory scratch;
    std::string directory = scratch.path();
    for (int speed : {2400, 28800, unlimited_speed}) {
        SCOPED_TRACE(speed);
        check_playback(directory + "/made.gif", AnsiArt, speed);
    }
}

TEST(GifExport, ARealPieceDecodesImageForImage)
{
    SKIP_WITHOUT_CORPUS();
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    std::string file = std::string(QUINCE_CORPUS_DIR) + "/ans/al__bs-ansilove.ans";
    ASSERT_EQ(load_file(file.c_str()), FileFine);
    ScratchDirectory scratch;
    check_playback(scratch.path() + "/real.gif", AnsiArt, 57600);
}
