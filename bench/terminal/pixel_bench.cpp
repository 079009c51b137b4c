// What pixel mode costs per frame at scale 2 (a 1600 by 1000 pixel terminal
// of 10 by 20 pixel cells): bytes and time of a glide step by scan lines, of
// a row step, of the first full frame and of an unchanged frame, in kitty
// mode and in sixel mode. Text mode's figures are terminal_bench's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "screen/screen.h"
#include "screen/terminal/graphics_output.h"
#include "screen/terminal/pixel_present.h"

namespace {

constexpr int picture_rows = 200;
unsigned char picture[picture_rows * row_bytes];

// Colour runs over shading and block glyphs, as in terminal_bench.
void make_picture()
{
    static const unsigned char glyphs[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xFE, 'o', '.', ' '};
    unsigned int seed = 12345;
    unsigned char attribute = 0x07;
    int run = 0;
    for (int cell = 0; cell < picture_rows * screen_columns; cell++) {
        seed = seed * 1103515245 + 12345;
        if (run-- <= 0) {
            attribute = static_cast<unsigned char>((seed >> 8) & 0x7F);
            run = static_cast<int>((seed >> 20) % 6);
        }
        picture[cell * 2] = glyphs[(seed >> 16) % sizeof glyphs];
        picture[cell * 2 + 1] = attribute;
    }
}

struct PixelBench {
    PixelMode mode;
    PixelLayout layout;
    GraphicsOutput out;
    long long bytes;
    long long frames;

    explicit PixelBench(PixelMode pixel_mode) : mode(pixel_mode), out(), bytes(0), frames(0)
    {
        if (!load_font(console_font_path))
            std::fprintf(stderr, "no VGA font: %s\n", console_font_path);
        make_picture();
        layout = pixel_layout(mode, 50, 160, 10, 20);
        pixels_invalidate();
    }

    ~PixelBench() { std::free(out.bytes); }

    void frame(int top_row, int row_scan, bool count = true)
    {
        PixelFrame frame = {picture + top_row * row_bytes, row_scan, false, true, -1, 13, 14};
        output_clear(&out);
        pixels_frame(mode, layout, frame, &out);
        if (count) {
            bytes += out.used;
            frames++;
        }
    }

    void report(benchmark::State &state)
    {
        state.counters["bytes_per_frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0;
    }
};

// Down held: the picture moves 3 scan lines a frame, a new row every 16 lines.
void glide(benchmark::State &state, PixelMode mode)
{
    PixelBench bench(mode);
    bench.frame(0, 0, false);
    int line = 0;
    for (auto _ : state) {
        line += 3;
        if (line / cell_height + screen_rows + 1 >= picture_rows)
            line = 0;
        bench.frame(line / cell_height, line % cell_height);
    }
    bench.report(state);
}

// Page Down: a row a frame.
void roll(benchmark::State &state, PixelMode mode)
{
    PixelBench bench(mode);
    bench.frame(0, 0, false);
    int row = 0;
    for (auto _ : state) {
        row = row + screen_rows + 1 >= picture_rows ? 0 : row + 1;
        bench.frame(row, 0);
    }
    bench.report(state);
}

void first_frame(benchmark::State &state, PixelMode mode)
{
    PixelBench bench(mode);
    for (auto _ : state) {
        pixels_invalidate();
        bench.frame(0, 0);
    }
    bench.report(state);
}

// An idle view presents the unchanged screen 70 times a second: the time
// of one, times 70, is the share of a core it costs.
void unchanged(benchmark::State &state, PixelMode mode)
{
    PixelBench bench(mode);
    bench.frame(0, 0, false);
    for (auto _ : state)
        bench.frame(0, 0);
    bench.report(state);
}

void BM_KittyGlideStep(benchmark::State &state) { glide(state, PixelsKitty); }
void BM_SixelGlideStep(benchmark::State &state) { glide(state, PixelsSixel); }
void BM_KittyRowStep(benchmark::State &state) { roll(state, PixelsKitty); }
void BM_SixelRowStep(benchmark::State &state) { roll(state, PixelsSixel); }
void BM_KittyFirstFrame(benchmark::State &state) { first_frame(state, PixelsKitty); }
void BM_SixelFirstFrame(benchmark::State &state) { first_frame(state, PixelsSixel); }
void BM_KittyUnchangedFrame(benchmark::State &state) { unchanged(state, PixelsKitty); }
void BM_SixelUnchangedFrame(benchmark::State &state) { unchanged(state, PixelsSixel); }
BENCHMARK(BM_KittyGlideStep);
BENCHMARK(BM_SixelGlideStep);
BENCHMARK(BM_KittyRowStep);
BENCHMARK(BM_SixelRowStep);
BENCHMARK(BM_KittyFirstFrame);
BENCHMARK(BM_SixelFirstFrame);
BENCHMARK(BM_KittyUnchangedFrame);
BENCHMARK(BM_SixelUnchangedFrame);

}  // namespace
