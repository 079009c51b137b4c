// The layouts on a full LoadBuffer, each against the floor of the same run:
// clearing the 500,000-byte Canvas and reading it once, which every layout
// must at least do. Also one frame of the view: a window copy and a present
// on the test host (which only counts frames once its store is full).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "screen/screen.h"
#include "screen/test_host.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/view.h"

namespace {

double floor_seconds;   // mean processor time of one floor pass, measured first

// Processor time rather than wall time: the ratio stays meaningful on a busy machine.
double processor_seconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Fills LoadBuffer from a corpus file, repeated if it is shorter than the buffer.
bool load_corpus(const char *relative)
{
    std::string path = std::string(QUINCE_CORPUS_DIR) + "/" + relative;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    size_t got = std::fread(LoadBuffer, 1, load_buffer_bytes, file);
    std::fclose(file);
    if (got == 0)
        return false;
    for (size_t i = got; i < static_cast<size_t>(load_buffer_bytes); i++)
        LoadBuffer[i] = LoadBuffer[i % got];
    load_length = load_buffer_bytes;
    return true;
}

void load_pattern(const char *pattern)
{
    size_t length = std::strlen(pattern);
    for (int i = 0; i < load_buffer_bytes; i++)
        LoadBuffer[i] = static_cast<unsigned char>(pattern[static_cast<size_t>(i) % length]);
    load_length = load_buffer_bytes;
}

void Floor(benchmark::State &state)
{
    double start = processor_seconds();
    for (auto _ : state) {
        std::memset(Canvas, 0, sizeof Canvas);
        benchmark::ClobberMemory();
        unsigned char any = 0;
        for (int i = 0; i < canvas_bytes; i++)
            any |= Canvas[i];
        benchmark::DoNotOptimize(any);
    }
    floor_seconds = (processor_seconds() - start) /
                    static_cast<double>(state.iterations());
}

void layout_ansi_dark() { layout_ansi(); }

template <void (*layout)()>
void timed_layout(benchmark::State &state)
{
    double start = processor_seconds();
    for (auto _ : state) {
        layout();
        benchmark::DoNotOptimize(canvas_rows);
    }
    double seconds = (processor_seconds() - start) /
                     static_cast<double>(state.iterations());
    state.counters["x_floor"] = floor_seconds > 0 ? seconds / floor_seconds : 0;
    state.SetBytesProcessed(state.iterations() * load_length);
}

void TextRealArt(benchmark::State &state)
{
    if (!load_corpus("txt/bt__r-tribut.TXT")) {
        state.SkipWithError("corpus missing");
        return;
    }
    timed_layout<layout_text>(state);
}

void TextWorstCase(benchmark::State &state)
{
    // Every byte a character: a store per byte, a wrap every 80.
    load_pattern("x");
    timed_layout<layout_text>(state);
}

void AnsiRealArt(benchmark::State &state)
{
    if (!load_corpus("ans/pd__JD-BUTT.ans")) {
        state.SkipWithError("corpus missing");
        return;
    }
    timed_layout<layout_ansi_dark>(state);
}

void AnsiWorstCase(benchmark::State &state)
{
    // Sequences with every slot filled, a visit to the last Canvas row and
    // only row 0 in use: each layout clears the whole Canvas and the row count
    // scans all the way up from row 3120.
    load_pattern("\x1b[1;5;31;44;7mX\x1b[3124;34H\x1b[H");
    timed_layout<layout_ansi_dark>(state);
}

void AnsiShortPicture(benchmark::State &state)
{
    // The same sequences within 13 rows: only those rows are cleared and counted.
    load_pattern("\x1b[1;5;31;44;7mX\x1b[12;34H\x1b[H");
    timed_layout<layout_ansi_dark>(state);
}

// An empty file: what each layout pays for the clear (and the row count) alone.
void TextEmptyFile(benchmark::State &state)
{
    load_length = 0;
    timed_layout<layout_text>(state);
}

void AnsiEmptyFile(benchmark::State &state)
{
    load_length = 0;
    timed_layout<layout_ansi_dark>(state);
}

void ViewFrame(benchmark::State &state)
{
    test_host_reset();
    set_video_mode(text_mode);
    map_video_memory();
    load_pattern("x");
    layout_text();
    canvas_rows = canvas_row_count;
    // Past the host's frame store each present is only counted.
    for (int i = 0; i < test_frame_capacity; i++)
        wait_retrace();
    int offset = 0;
    for (auto _ : state) {
        roll_down(offset, offset);
        offset = offset < 400 * row_bytes ? offset + row_bytes : 0;
    }
}

}  // namespace

BENCHMARK(Floor);
BENCHMARK(TextRealArt);
BENCHMARK(TextWorstCase);
BENCHMARK(AnsiRealArt);
BENCHMARK(AnsiWorstCase);
BENCHMARK(AnsiShortPicture);
BENCHMARK(TextEmptyFile);
BENCHMARK(AnsiEmptyFile);
BENCHMARK(ViewFrame);

BENCHMARK_MAIN();
