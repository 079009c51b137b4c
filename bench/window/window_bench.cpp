// PNG export of a 50,016-byte ANSI file (the most the viewer once loaded) against
// ansilove converting the same file, and what one frame of the window host
// costs: the renderer alone, and render with present, against the 14.3 ms a
// frame lasts at 70 Hz. The window benchmarks need a display (run under
// xvfb-run where there is none) and are skipped without one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/png_export.h"
#include "screen/host.h"
#include "screen/screen.h"
#include "screen/vga.h"
#include "screen/window/window_host.h"

namespace {

constexpr const char *source_art = QUINCE_CORPUS_DIR "/ans/bt___006_BLOCKTRONICS_ACiD_Trip.ANS";

// The first 50,016 bytes of a large ANSI file, in a file of their own so that
// ansilove reads exactly what the viewer loads; the size the viewer once cut
// files to, kept so that the figures compare.
const std::string &art_file()
{
    static std::string path;
    if (path.empty()) {
        path = "/tmp/quince_window_bench_50016.ans";
        FILE *in = std::fopen(source_art, "rb");
        FILE *out = std::fopen(path.c_str(), "wb");
        if (in == nullptr || out == nullptr)
            std::abort();
        static char bytes[50016];
        size_t length = std::fread(bytes, 1, sizeof bytes, in);
        if (length != sizeof bytes || std::fwrite(bytes, 1, length, out) != length)
            std::abort();
        std::fclose(in);
        std::fclose(out);
    }
    return path;
}

void run_command(benchmark::State &state, const std::string &command)
{
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
}

void BM_ExportPngInProcess(benchmark::State &state)
{
    if (!load_font(console_font_path)) {
        state.SkipWithError("no console font");
        return;
    }
    for (auto _ : state) {
        load_file(art_file().c_str());
        layout_ansi();
        export_png("/tmp/quince_window_bench.png", Canvas, canvas_columns, canvas_rows, vga_font, true);
    }
    state.counters["rows"] = canvas_rows;
}
BENCHMARK(BM_ExportPngInProcess)->Unit(benchmark::kMillisecond);

// The 420-column piece (SAUCE width) to a 3,780-pixel-wide PNG, in process.
void BM_ExportWidestPng(benchmark::State &state)
{
    std::string path = std::string(QUINCE_CORPUS_DIR) + "/formats/blocktronics__WZ_-_Blocktronics_Horizontal.ans";
    if (!load_font(console_font_path) || load_file(path.c_str()) != 0) {
        state.SkipWithError("no console font or corpus");
        return;
    }
    prepare_art(AnsiArt, false);
    layout_prepared_art();
    for (auto _ : state)
        export_png("/tmp/quince_window_bench_wide.png", Canvas, canvas_columns, canvas_rows, vga_font, true);
    state.counters["columns"] = canvas_columns;
    state.counters["rows"] = canvas_rows;
}
BENCHMARK(BM_ExportWidestPng)->Unit(benchmark::kMillisecond);

void BM_RenderToolPng(benchmark::State &state)
{
    run_command(state, std::string(QUINCE_RENDER) + " --png /tmp/quince_window_bench_tool.png " + art_file());
}
BENCHMARK(BM_RenderToolPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Ansilove(benchmark::State &state)
{
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0) {
        state.SkipWithError("ansilove is not installed");
        return;
    }
    // 9-pixel cells, like ours, so both draw 720 pixels wide.
    run_command(state, "ansilove -q -b 9 -o /tmp/quince_window_bench_ansilove.png " + art_file() + " >/dev/null");
}
BENCHMARK(BM_Ansilove)->Unit(benchmark::kMillisecond)->UseRealTime();

// A busy screen: every code and every attribute, blink included.
void fill_screen(unsigned char *memory, int seed)
{
    for (int offset = 0; offset < window_bytes; offset += 2) {
        memory[offset] = static_cast<unsigned char>(offset / 2 + seed);
        memory[offset + 1] = static_cast<unsigned char>(offset / 7 + seed);
    }
}

void BM_RenderScreen(benchmark::State &state)
{
    if (!load_font(console_font_path)) {
        state.SkipWithError("no console font");
        return;
    }
    static unsigned char memory[window_bytes];
    static unsigned char pixels[screen_pixels];
    fill_screen(memory, 0);
    long frame = 0;
    for (auto _ : state) {
        render_screen(memory, static_cast<int>(frame % 16), true, frame, pixels);
        benchmark::DoNotOptimize(pixels[screen_pixels - 1]);
        frame++;
    }
}
BENCHMARK(BM_RenderScreen)->Unit(benchmark::kMicrosecond);

bool window_open;   // the window host started (a display was found)

void BM_WindowFrame(benchmark::State &state)
{
    if (!window_open) {
        state.SkipWithError("no display");
        return;
    }
    int seed = 0;
    for (auto _ : state) {
        fill_screen(vga.text_memory, seed++);
        present_screen();
    }
    // Percent of a 70 Hz frame: elapsed time * 70 * 100 / iterations.
    state.counters["frame_percent"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / (70.0 * 100.0),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pace the core sees: one wait_retrace per shown frame, 14.3 ms at 70 Hz.
void BM_WaitRetrace(benchmark::State &state)
{
    if (!window_open) {
        state.SkipWithError("no display");
        return;
    }
    int seed = 0;
    for (auto _ : state) {
        fill_screen(vga.text_memory, seed++);
        wait_retrace();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WaitRetrace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The window opens only when the display allows; its benchmarks skip otherwise.
    window_open = std::getenv("DISPLAY") != nullptr && start_window(console_font_path);
    if (window_open) {
        set_video_mode(text_mode);
        hide_cursor();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (window_open)
        host_finish();
    return 0;
}
