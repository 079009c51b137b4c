// Batch PNG export of the corpus's 49 ANSI files: quince-render --png-dir as
// a whole process, against ansilove (Debian's) once per file in a shell loop
// and under xargs -P; the PNGs' sizes beside ansilove's; and, in process, the
// whole conversion against its floor: zlib alone on the same pixels.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/load_file.h"
#include "pixels/font.h"
#include "pixels/vga_render.h"
#include "render/art_picture.h"
#include "render/png_export.h"

namespace {

const std::string ansi_folder = std::string(QUINCE_CORPUS_DIR) + "/ans";
std::string work_folder;   // made once: q/ for ours, a/ for ansilove's

std::vector<std::string> ansi_files()
{
    std::vector<std::string> names;
    if (DIR *folder = opendir(ansi_folder.c_str())) {
        while (const dirent *entry = readdir(folder))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

const std::string &work()
{
    if (work_folder.empty()) {
        char pattern[] = "/tmp/quince-render-bench-XXXXXX";
        work_folder = mkdtemp(pattern);
        mkdir((work_folder + "/a").c_str(), 0755);
    }
    return work_folder;
}

std::string quince_command()
{
    std::string command = "cd " + quoted(ansi_folder) + " && " + QUINCE_RENDER + " --png-dir " +
                          quoted(work() + "/q") + " --force";
    for (const std::string &name : ansi_files()) {
        command.push_back(' ');
        command.append(quoted(name));
    }
    command.append(" >/dev/null");
    return command;
}

std::string ansilove_loop_command()
{
    return "cd " + quoted(ansi_folder) + " && for f in *; do ansilove -q -b 9 -o " + quoted(work() + "/a") +
           "/\"$f.png\" \"$f\" >/dev/null || exit 1; done";
}

std::string ansilove_xargs_command()
{
    return "cd " + quoted(ansi_folder) + " && ls | xargs -P\"$(nproc)\" -I{} ansilove -q -b 9 -o " +
           quoted(work() + "/a") + "/{}.png {} >/dev/null";
}

double children_cpu_seconds()
{
    rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall time of a command, in seconds, and the processor time it took in all
// its processes; negative when it failed.
double seconds_of(const std::string &command, double &cpu_seconds)
{
    timespec start;
    timespec end;
    double cpu_before = children_cpu_seconds();
    clock_gettime(CLOCK_MONOTONIC, &start);
    int status = std::system(command.c_str());
    clock_gettime(CLOCK_MONOTONIC, &end);
    cpu_seconds = children_cpu_seconds() - cpu_before;
    if (status != 0)
        return -1;
    return static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The three, taken in turns, round after round, so that a machine shared with
// other work slows them alike; each one's median, and the throughput ratios.
void batch_against_ansilove(benchmark::State &state)
{
    const std::string commands[3] = {quince_command(), ansilove_loop_command(), ansilove_xargs_command()};
    std::vector<double> times[3];
    std::vector<double> cpu_times[3];
    for (auto _ : state)
        for (int which = 0; which < 3; which++) {
            double cpu = 0;
            double seconds = seconds_of(commands[which], cpu);
            cpu_times[which].push_back(cpu);
            if (seconds < 0) {
                state.SkipWithError(("failed: " + commands[which].substr(0, 60)).c_str());
                return;
            }
            times[which].push_back(seconds);
        }
    double quince = median(times[0]);
    state.counters["quince ms"] = quince * 1000;
    state.counters["loop ms"] = median(times[1]) * 1000;
    state.counters["xargs ms"] = median(times[2]) * 1000;
    state.counters["x loop"] = median(times[1]) / quince;
    state.counters["x xargs"] = median(times[2]) / quince;
    state.counters["files/s"] = static_cast<double>(ansi_files().size()) / quince;
    // Processor time in all processes: what the machine's load cannot blur.
    state.counters["quince cpu ms"] = median(cpu_times[0]) * 1000;
    state.counters["loop cpu ms"] = median(cpu_times[1]) * 1000;
}

long long file_size(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// After both have run: each of our PNGs beside ansilove's of the same file.
void png_sizes(benchmark::State &state)
{
    double largest = 0;
    long long ours = 0;
    long long theirs = 0;
    for (auto _ : state) {
        largest = 0;
        ours = theirs = 0;
        for (const std::string &name : ansi_files()) {
            long long q = file_size(work() + "/q/" + name + ".png");
            long long a = file_size(work() + "/a/" + name + ".png");
            if (q < 0 || a <= 0) {
                state.SkipWithError(("no PNG for " + name).c_str());
                return;
            }
            largest = std::max(largest, static_cast<double>(q) / static_cast<double>(a));
            ours += q;
            theirs += a;
        }
    }
    state.counters["largest ratio"] = largest;
    state.counters["total ratio"] = static_cast<double>(ours) / static_cast<double>(theirs);
    state.counters["ours KiB"] = static_cast<double>(ours) / 1024;
}

// In process, one file after another: load, lay out, draw, write the PNG.
void export_in_process(benchmark::State &state)
{
    load_font(console_font_path);
    std::vector<std::string> names = ansi_files();
    std::string out = work() + "/one.png";
    for (auto _ : state)
        for (const std::string &name : names) {
            load_file((ansi_folder + "/" + name).c_str());
            lay_out_art(AnsiArt, false);
            export_png(out.c_str(), Canvas, canvas_columns, canvas_rows, vga_font, blink_enabled_for(BitSevenAsRecorded));
        }
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(names.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: only compressing the same scan lines as the PNG holds them (a
// filter byte and 360 bytes of two pixels each), with zlib at the level
// libpng uses (6, which ansilove's PNGs have too), and with libdeflate at the
// level the export uses.
void compression_floor(benchmark::State &state)
{
    load_font(console_font_path);
    std::vector<std::vector<unsigned char>> images;
    static unsigned char row_pixels[screen_width * cell_height];
    for (const std::string &name : ansi_files()) {
        load_file((ansi_folder + "/" + name).c_str());
        lay_out_art(AnsiArt, false);
        std::vector<unsigned char> image;
        int rows = canvas_rows > 0 ? canvas_rows : 1;
        for (int row = 0; row < rows; row++) {
            render_rows(Canvas + row * row_bytes, screen_columns, 1, vga_font, blink_enabled_for(BitSevenAsRecorded), row_pixels);
            for (int line = 0; line < cell_height; line++) {
                image.push_back(0);
                for (int x = 0; x < screen_width; x += 2)
                    image.push_back(static_cast<unsigned char>(row_pixels[line * screen_width + x] << 4 |
                                                               row_pixels[line * screen_width + x + 1]));
            }
        }
        images.push_back(image);
    }
    std::vector<unsigned char> packed;
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(7);
    for (auto _ : state)
        for (const std::vector<unsigned char> &image : images) {
            if (state.range(0) == 0) {
                uLongf length = compressBound(image.size());
                packed.resize(length);
                compress2(packed.data(), &length, image.data(), image.size(), Z_DEFAULT_COMPRESSION);
            } else {
                packed.resize(libdeflate_zlib_compress_bound(compressor, image.size()));
                libdeflate_zlib_compress(compressor, image.data(), image.size(), packed.data(), packed.size());
            }
            benchmark::DoNotOptimize(packed.data());
        }
    libdeflate_free_compressor(compressor);
}

}  // namespace

BENCHMARK(batch_against_ansilove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(png_sizes)->Iterations(1);
BENCHMARK(export_in_process)->Unit(benchmark::kMillisecond);
// 0: zlib level 6; 1: libdeflate level 7.
BENCHMARK(compression_floor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!work_folder.empty())
        std::system(("rm -rf " + quoted(work_folder)).c_str());
    return 0;
}
