// The scene's other formats: layout time of each on the largest sample of
// the corpus, and its PNG, beside a 24-bit ANSI piece laid out with and
// without its colours kept (the same file with its 24-bit codes taken to
// the nearest VGA colours by a 16-colour build is what the layout cost
// before).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "pixels/font.h"
#include "render/art_picture.h"
#include "render/png_export.h"

namespace {

struct Sample {
    const char *name;
    const char *file;
};

const Sample samples[] = {
    {"XBin", "blocktronics__r5-VOL3.XB"},          // 122x505, compressed, 42 KB
    {"BinaryText", "blocktronics__fil-412.bin"},   // 400x266, 213 KB
    {"ArtWorx", "bricas__US-NCPL1.ADF"},           // 80x91, 19 KB
    {"iCEDraw", "bricas__MD-XMAS.IDF"},            // 80x104, 13 KB
    {"TundraDraw", "blocktronics__may-enz0.tnd"},  // 80x142, 26 KB
    {"PCBoard", "ansilove__bs-alove.pcb"},         // 7.5 KB, 1,134 colour codes
    {"Avatar", "bricas__GRMAIN.AVT"},              // 1.3 KB
    {"Ansi24bit", "blocktronics__cx-jailbreak.24bit.ans"},   // 74 KB, 2,698 24-bit codes
};

bool load_sample(const Sample &sample, benchmark::State &state)
{
    std::string path = std::string(QUINCE_CORPUS_DIR) + "/formats/" + sample.file;
    if (load_file(path.c_str()) != 0) {
        state.SkipWithError(("no sample " + path).c_str());
        return false;
    }
    return true;
}

void Layout(benchmark::State &state)
{
    const Sample &sample = samples[state.range(0)];
    state.SetLabel(sample.name);
    if (!load_sample(sample, state))
        return;
    ArtKind kind = art_kind_of_name(sample.file);
    // Preparing cuts the art from its record once; the layout reads the same bytes each time.
    prepare_art(kind, false);
    for (auto _ : state) {
        layout_prepared_art();
        benchmark::DoNotOptimize(canvas_rows);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * load_length);
    state.counters["rows"] = canvas_rows;
}
BENCHMARK(Layout)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void Png(benchmark::State &state)
{
    const Sample &sample = samples[state.range(0)];
    state.SetLabel(sample.name);
    if (!load_font(console_font_path)) {
        state.SkipWithError("no VGA font (console-data)");
        return;
    }
    if (!load_sample(sample, state))
        return;
    lay_out_art(art_kind_of_name(sample.file), false);
    bool missing = false;
    const Font &font = font_for_picture(missing);
    for (auto _ : state)
        export_png("/tmp/quince_formats_bench.png", Canvas, canvas_columns, canvas_rows, font,
                   blink_enabled_for(BitSevenAsRecorded));
    std::remove("/tmp/quince_formats_bench.png");
}
BENCHMARK(Png)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
