// The layouts on 50,016 bytes (the load buffer's old size, so that figures
// stay comparable), each against the floor of the same run: clearing the old
// 500,000-byte page and reading it once. Then whole files as the viewer lays
// them out, the peak memory of the render tool on the largest one, and one
// frame of the view: a window copy and a present on the test host (which
// only counts frames once its store is full).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "viewer/view.h"

namespace {

constexpr int old_buffer_bytes = 50016;   // the load buffer's size before files were read whole
constexpr int old_page_bytes = 500000;    // the Canvas's size before it grew with the picture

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
    size_t got = std::fread(LoadBuffer, 1, old_buffer_bytes, file);
    std::fclose(file);
    if (got == 0)
        return false;
    for (size_t i = got; i < static_cast<size_t>(old_buffer_bytes); i++)
        LoadBuffer[i] = LoadBuffer[i % got];
    load_length = old_buffer_bytes;
    return true;
}

void load_pattern(const char *pattern)
{
    size_t length = std::strlen(pattern);
    for (int i = 0; i < old_buffer_bytes; i++)
        LoadBuffer[i] = static_cast<unsigned char>(pattern[static_cast<size_t>(i) % length]);
    load_length = old_buffer_bytes;
}

void Floor(benchmark::State &state)
{
    double start = processor_seconds();
    for (auto _ : state) {
        std::memset(Canvas, 0, old_page_bytes);
        benchmark::ClobberMemory();
        unsigned char any = 0;
        for (int i = 0; i < old_page_bytes; i++)
            any |= Canvas[i];
        benchmark::DoNotOptimize(any);
    }
    floor_seconds = (processor_seconds() - start) /
                    static_cast<double>(state.iterations());
}

void layout_ansi_dark() { layout_ansi(); }
void layout_text_80() { layout_text(); }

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
    timed_layout<layout_text_80>(state);
}

void TextWorstCase(benchmark::State &state)
{
    // Every byte a character: a store per byte, a wrap every 80.
    load_pattern("x");
    timed_layout<layout_text_80>(state);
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
    // Dense sequences of five parameters, a visit to row 3,123 and only row 0
    // written: once the worst case of the fixed page (a clear of all of it, a
    // count from row 3,120), kept so that the figures stay comparable.
    load_pattern("\x1b[1;5;31;44;7mX\x1b[3124;34H\x1b[H");
    timed_layout<layout_ansi_dark>(state);
}

void AnsiShortPicture(benchmark::State &state)
{
    // The same sequences within 12 rows.
    load_pattern("\x1b[1;5;31;44;7mX\x1b[12;34H\x1b[H");
    timed_layout<layout_ansi_dark>(state);
}

// An empty file: what each layout pays for the clear (and the row count) alone.
void TextEmptyFile(benchmark::State &state)
{
    load_length = 0;
    timed_layout<layout_text_80>(state);
}

void AnsiEmptyFile(benchmark::State &state)
{
    load_length = 0;
    timed_layout<layout_ansi_dark>(state);
}

// A whole corpus file as the viewer lays it out, named by its kind.
void whole_file(benchmark::State &state, const char *relative)
{
    std::string path = std::string(QUINCE_CORPUS_DIR) + "/" + relative;
    if (load_file(path.c_str()) != 0) {
        state.SkipWithError("corpus missing");
        return;
    }
    prepare_art(art_kind_of_name(relative), false);
    double start = processor_seconds();
    for (auto _ : state) {
        layout_prepared_art();
        benchmark::DoNotOptimize(canvas_rows);
    }
    double seconds = (processor_seconds() - start) / static_cast<double>(state.iterations());
    state.counters["ms"] = seconds * 1000;
    state.counters["rows"] = canvas_rows;
    state.SetBytesProcessed(state.iterations() * load_length);
}

// The largest file, 636,783 bytes. Goal: under 5 ms.
void AnsiLargestFileWhole(benchmark::State &state) { whole_file(state, "ans/pd__JD-BUTT.ans"); }
// The tallest picture, 2,459 rows: the Canvas grows to it.
void AnsiTallestFileWhole(benchmark::State &state) { whole_file(state, "ans/bt__BYM_FOREVER.ans"); }
void TextLongestFileWhole(benchmark::State &state) { whole_file(state, "txt/bt__r-tribut.TXT"); }
// The widest picture, 420 columns by its SAUCE record.
void AnsiWidestFileWhole(benchmark::State &state)
{
    whole_file(state, "formats/blocktronics__WZ_-_Blocktronics_Horizontal.ans");
}

// Peak resident memory of `quince-render --dump path`, in KiB, or -1.
long render_peak_kib(const std::string &path)
{
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execl(QUINCE_RENDER, QUINCE_RENDER, "--dump", path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status;
    rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// What a file costs the render tool beyond an empty file of its kind, against
// the goal: twice the file's size and its picture's Canvas bytes.
void render_memory(benchmark::State &state, const char *relative)
{
    std::string path = std::string(QUINCE_CORPUS_DIR) + "/" + relative;
    char empty[] = "/tmp/quince-bench-XXXXXX.ans";
    int descriptor = mkstemps(empty, 4);
    if (descriptor < 0 || load_file(path.c_str()) != 0) {
        state.SkipWithError("no scratch file or corpus missing");
        return;
    }
    close(descriptor);
    int file_bytes = load_length;
    prepare_art(art_kind_of_name(relative), false);
    layout_prepared_art();
    long goal_kib = (2L * file_bytes + static_cast<long>(canvas_rows) * canvas_row_bytes) / 1024;
    long delta_kib = 0;
    for (auto _ : state) {
        long with_file = render_peak_kib(path);
        long without = render_peak_kib(empty);
        if (with_file < 0 || without < 0) {
            state.SkipWithError("quince-render failed");
            break;
        }
        delta_kib = with_file - without;
    }
    unlink(empty);
    state.counters["rss_delta_KiB"] = static_cast<double>(delta_kib);
    state.counters["goal_KiB"] = static_cast<double>(goal_kib);
    state.counters["rows"] = canvas_rows;
}

void RenderMemoryLargestFile(benchmark::State &state) { render_memory(state, "ans/pd__JD-BUTT.ans"); }
void RenderMemoryTallestFile(benchmark::State &state) { render_memory(state, "ans/bt__BYM_FOREVER.ans"); }
// A 25-row picture: memory follows it, not the 100,000-row ceiling.
void RenderMemory25Rows(benchmark::State &state) { render_memory(state, "ans/al__cl!-al05.ans"); }

void ViewFrame(benchmark::State &state)
{
    test_host_reset();
    set_video_mode(text_mode);
    map_video_memory();
    load_pattern("x");
    layout_text();
    canvas_rows = canvas_dirty_rows;   // 627 rows: every window below stays within them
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
BENCHMARK(AnsiLargestFileWhole);
BENCHMARK(AnsiTallestFileWhole);
BENCHMARK(TextLongestFileWhole);
BENCHMARK(AnsiWidestFileWhole);
BENCHMARK(RenderMemoryLargestFile)->Iterations(3);
BENCHMARK(RenderMemoryTallestFile)->Iterations(3);
BENCHMARK(RenderMemory25Rows)->Iterations(3);
BENCHMARK(ViewFrame);

BENCHMARK_MAIN();
