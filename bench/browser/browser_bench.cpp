// Listing large folders: the scan of a real directory (readdir, stat, kind
// tests, sorting) and the sorting alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "browser/catalog.h"

namespace {

std::map<int, std::string> folders;   // file count to a folder holding that many art files

// A folder of `files` art files with names like a scene pack's, made once.
const std::string &folder_of(int files)
{
    std::string &path = folders[files];
    if (!path.empty())
        return path;
    char pattern[] = "/tmp/quince-bench-XXXXXX";
    path = mkdtemp(pattern);
    char name[PATH_MAX];
    for (int i = 0; i < files; i++) {
        std::snprintf(name, sizeof name, "%s/%s_%06d.%s", path.c_str(),
                      i % 3 ? "artist" : "GROUP", (i * 7919) % files, i % 2 ? "ans" : "nfo");
        int file = open(name, O_WRONLY | O_CREAT, 0644);
        if (file >= 0) {
            ssize_t written = write(file, "x", 1);
            (void)written;
            close(file);
        }
    }
    return path;
}

void scan_folder(benchmark::State &state)
{
    char previous[PATH_MAX];
    if (!getcwd(previous, sizeof previous) || chdir(folder_of(state.range(0)).c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
    for (auto _ : state) {
        scan_directory();
        benchmark::DoNotOptimize(entry_count);
    }
    state.counters["listed"] = entry_count;
    if (chdir(previous) != 0)
        state.SkipWithError("cannot return");
}
BENCHMARK(scan_folder)->Arg(1000)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Names in an order like a directory's hash order, or in reverse, which an
// ordered insertion found hardest (every name went to the front).
std::vector<std::string> names_in_order(int count, bool reversed)
{
    std::vector<std::string> names;
    char name[32];
    for (int i = 0; i < count; i++) {
        int number = reversed ? count - 1 - i : static_cast<int>((i * 7919L) % count);
        std::snprintf(name, sizeof name, "art_%06d.ans", number);
        names.push_back(name);
    }
    return names;
}

void insert_names(benchmark::State &state, bool reversed)
{
    std::vector<std::string> names = names_in_order(state.range(0), reversed);
    for (auto _ : state) {
        begin_catalog();
        for (const std::string &name : names)
            add_entry(name.c_str(), name.c_str(), AnsiArt);
        finish_catalog();
        benchmark::DoNotOptimize(entry_count);
    }
}

void insert_scattered(benchmark::State &state) { insert_names(state, false); }
void insert_reversed(benchmark::State &state) { insert_names(state, true); }
BENCHMARK(insert_scattered)->Arg(1000)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(insert_reversed)->Arg(1000)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);

int remove_one(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &folder : folders)
        nftw(folder.second.c_str(), remove_one, 16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
