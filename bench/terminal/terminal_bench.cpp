// What the terminal host costs: bytes sent per frame against a full repaint,
// the pacing of its frame clock, and the CPU it uses while a view idles.
#include <benchmark/benchmark.h>

#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "screen/frame_clock.h"
#include "screen/screen.h"
#include "screen/terminal/cell_colour.h"
#include "screen/terminal/present.h"
#include "screen/terminal/terminal_keys.h"

namespace {

constexpr int picture_rows = 200;   // a tall full-colour picture to move through
unsigned char picture[picture_rows * row_bytes];

// Colour runs of a few cells over shading and block glyphs, as ANSI art has them.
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

// ncurses writing into a file, so that the bytes a terminal would get are counted.
struct CountingTerminal {
    FILE *output;
    FILE *input;
    SCREEN *screen;

    CountingTerminal()
    {
        // Glyphs go out as UTF-8, as in the host.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        output = std::tmpfile();
        input = std::fopen("/dev/null", "r");
        screen = newterm("xterm-256color", output, input);
        resize_term(screen_rows, screen_columns);
        idlok(stdscr, TRUE);
        start_color();
        colour_pairs_setup(Colour256);
        present_invalidate(Colour256);
        make_picture();
    }

    ~CountingTerminal()
    {
        endwin();
        delscreen(screen);
        std::fclose(output);
        std::fclose(input);
    }

    long sent() const
    {
        std::fflush(output);
        return std::ftell(output);
    }

    // Presents the picture from `top_row` on; the bytes that took.
    long present_at(int top_row)
    {
        long before = sent();
        present_frame(picture + top_row * row_bytes, 0, true, false);
        return sent() - before;
    }

    // What repainting every cell costs, as after a resize.
    long full_repaint(int top_row)
    {
        present_at(top_row);
        long before = sent();
        clearok(curscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        return sent() - before;
    }
};

void report(benchmark::State &state, double bytes, double repaint)
{
    state.counters["bytes_per_frame"] = bytes;
    state.counters["full_repaint_bytes"] = repaint;
    state.counters["percent_of_repaint"] = repaint > 0 ? 100.0 * bytes / repaint : 0;
}

void BM_UnchangedFrame(benchmark::State &state)
{
    CountingTerminal terminal;
    double repaint = static_cast<double>(terminal.full_repaint(0));
    long bytes = 0;
    long frames = 0;
    for (auto _ : state) {
        bytes += terminal.present_at(0);
        frames++;
    }
    report(state, static_cast<double>(bytes) / static_cast<double>(frames), repaint);
}
BENCHMARK(BM_UnchangedFrame);

void BM_ScrollOneRow(benchmark::State &state)
{
    CountingTerminal terminal;
    double repaint = static_cast<double>(terminal.full_repaint(0));
    long bytes = 0;
    long frames = 0;
    int top = 0;
    for (auto _ : state) {
        top = top + 1 > picture_rows - screen_rows ? 0 : top + 1;
        if (top == 0) {
            // Back to the top is no scroll: not counted.
            state.PauseTiming();
            terminal.present_at(top);
            state.ResumeTiming();
            continue;
        }
        bytes += terminal.present_at(top);
        frames++;
    }
    report(state, frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0, repaint);
}
BENCHMARK(BM_ScrollOneRow);

// A wide picture panned by one column on a 200 by 60 terminal, against a full
// repaint of that terminal.
constexpr int wide_columns = 420;
constexpr int wide_rows = 61;
constexpr int pan_columns = 200;
constexpr int pan_rows = 60;
unsigned char wide_picture[wide_rows * wide_columns * 2];
unsigned char pan_window[(pan_rows + 1) * pan_columns * 2];

long present_panned(CountingTerminal &terminal, int left)
{
    for (int row = 0; row <= pan_rows; row++)
        std::memcpy(pan_window + row * pan_columns * 2, wide_picture + (row * wide_columns + left) * 2,
                    pan_columns * 2);
    long before = terminal.sent();
    present_frame(pan_window, 0, true, false, 0, pan_columns, pan_rows);
    return terminal.sent() - before;
}

void BM_PanOneColumn(benchmark::State &state)
{
    CountingTerminal terminal;
    resize_term(pan_rows, pan_columns);
    present_invalidate(Colour256);
    // The same runs of colours and glyphs as the tall picture, wider.
    for (int cell = 0; cell < wide_rows * wide_columns; cell++) {
        wide_picture[cell * 2] = picture[(cell * 2) % (picture_rows * row_bytes)];
        wide_picture[cell * 2 + 1] = picture[(cell * 2) % (picture_rows * row_bytes) + 1];
    }
    present_panned(terminal, 0);
    long before = terminal.sent();
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    double repaint = static_cast<double>(terminal.sent() - before);
    long bytes = 0;
    long frames = 0;
    int left = 0;
    for (auto _ : state) {
        left = left + 1 > wide_columns - pan_columns ? 0 : left + 1;
        if (left == 0) {
            state.PauseTiming();
            present_panned(terminal, left);
            state.ResumeTiming();
            continue;
        }
        bytes += present_panned(terminal, left);
        frames++;
    }
    report(state, frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0, repaint);
}
BENCHMARK(BM_PanOneColumn);

void BM_FullPageChange(benchmark::State &state)
{
    CountingTerminal terminal;
    double repaint = static_cast<double>(terminal.full_repaint(0));
    long bytes = 0;
    long frames = 0;
    int top = 0;
    for (auto _ : state) {
        top = top + screen_rows > picture_rows - screen_rows ? 0 : top + screen_rows;
        bytes += terminal.present_at(top);
        frames++;
    }
    report(state, static_cast<double>(bytes) / static_cast<double>(frames), repaint);
}
BENCHMARK(BM_FullPageChange);

double cpu_seconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A view idling for 700 frames (10 s): wait for the frame, look for keys,
// present the unchanged screen, as the host does at each retrace. The error
// is how late each wait returned after the frame start it slept to; it
// measures the machine's wake-up latency as much as the clock.
void BM_IdleViewPacing(benchmark::State &state)
{
    constexpr int frames = 700;
    CountingTerminal terminal;
    keys_setup(fileno(terminal.input));
    terminal.present_at(0);
    std::vector<double> intervals;
    std::vector<double> errors;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        intervals.clear();
        errors.clear();
        double cpu_start = cpu_seconds();
        frame_clock_start();
        long long start = clock_now();
        long long previous = start;
        for (int frame = 1; frame <= frames; frame++) {
            long long deadline = frame_clock_wait();
            long long woke = clock_now();
            errors.push_back(static_cast<double>(woke - deadline) / 1e3);
            intervals.push_back(static_cast<double>(woke - previous) / 1e6);
            previous = woke;
            keys_read(false);
            terminal.present_at(0);
        }
        cpu += cpu_seconds() - cpu_start;
        wall += static_cast<double>(previous - start) / 1e9;
    }
    double mean = 0;
    for (double interval : intervals)
        mean += interval;
    mean /= static_cast<double>(intervals.size());
    std::sort(errors.begin(), errors.end());
    state.counters["frames"] = frames;
    state.counters["mean_interval_ms"] = mean;
    state.counters["median_error_us"] = errors[errors.size() / 2];
    state.counters["p99_error_us"] = errors[errors.size() * 99 / 100];
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_IdleViewPacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
