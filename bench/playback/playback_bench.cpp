// Playback of the largest corpus file (an ANSImation of 636 KB): the whole
// play-through at unlimited speed (every byte fed, one frame), and the cost
// of one frame at the modem speeds (the bytes of that frame fed, the screen
// copied to text memory, a present on the test host, the keyboard polled),
// all in processor time. Also the GIF export against the PNG export of the
// final picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "art/art_kind.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"
#include "pixels/font.h"
#include "render/gif_export.h"
#include "render/png_export.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "viewer/playback.h"

namespace {

const char largest_file[] = QUINCE_CORPUS_DIR "/ans/pd__JD-BUTT.ans";

double processor_seconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

bool load_largest(benchmark::State &state)
{
    if (load_file(largest_file) != 0 || load_length == 0) {
        state.SkipWithError("corpus missing");
        return false;
    }
    prepare_art(AnsiArt, false);
    return true;
}

// One play-through on the test host: the final key comes from its script.
void play_through(int speed)
{
    test_host_reset();
    set_video_mode(text_mode);
    map_video_memory();
    test_host_add_keystroke(keystroke_escape, 0x7FFFFFFF);
    playback_speed = speed;
    play_in_view(AnsiArt, load_length, false);
}

void PlayThroughUnlimited(benchmark::State &state)
{
    if (!load_largest(state))
        return;
    double start = processor_seconds();
    for (auto _ : state)
        play_through(unlimited_speed);
    state.counters["cpu_ms"] = (processor_seconds() - start) * 1000 / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * load_length);
}

// The cost of a frame: a whole play-through divided by its frames.
void FrameAtSpeed(benchmark::State &state)
{
    if (!load_largest(state))
        return;
    int speed = static_cast<int>(state.range(0));
    double start = processor_seconds();
    long long frames = 0;
    for (auto _ : state) {
        play_through(speed);
        frames += test_host_retrace_count();
    }
    double seconds = processor_seconds() - start;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["cpu_ms_whole_file"] = seconds * 1000 / static_cast<double>(state.iterations());
}

// The feed alone over the whole file: what the parser and the screen cost.
void FeedWholeFile(benchmark::State &state)
{
    if (!load_largest(state))
        return;
    for (auto _ : state) {
        feed_start(AnsiArt);
        feed_bytes(0, load_length);
        benchmark::DoNotOptimize(playback_screen.cells[0]);
    }
    state.SetBytesProcessed(state.iterations() * load_length);
}

void ExportGif(benchmark::State &state)
{
    if (!load_largest(state) || !load_font(console_font_path)) {
        state.SkipWithError("corpus or font missing");
        return;
    }
    int images = 0;
    for (auto _ : state)
        images = export_playback_gif("/tmp/quince_playback_bench.gif", AnsiArt, load_length, default_picture_columns, vga_font,
                                     false, true,
                                     static_cast<int>(state.range(0)));
    state.counters["images"] = images;
    std::remove("/tmp/quince_playback_bench.gif");
}

// The PNG of the final picture: the whole file played at once and its last
// screen written, 720 by 400, by the same renderer.
void ExportPngOfTheLastScreen(benchmark::State &state)
{
    if (!load_largest(state) || !load_font(console_font_path)) {
        state.SkipWithError("corpus or font missing");
        return;
    }
    for (auto _ : state) {
        feed_start(AnsiArt);
        feed_bytes(0, load_length);
        feed_end();
        export_png("/tmp/quince_playback_bench.png", playback_screen.cells, playback_screen.columns, screen_rows, vga_font, true);
    }
    std::remove("/tmp/quince_playback_bench.png");
}

}  // namespace

BENCHMARK(PlayThroughUnlimited)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameAtSpeed)->Arg(2400)->Arg(28800)->Arg(115200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FeedWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportGif)->Arg(28800)->Arg(115200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExportPngOfTheLastScreen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
