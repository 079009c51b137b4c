// Listing large folders: the scan of a real directory (readdir, stat, kind
// tests, sorting) and the sorting alone; entering a zip of 2,000 members;
// finding a name as it is typed, which looks at every entry on every key.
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

#include <archive.h>
#include <archive_entry.h>

#include "browser/archive_folder.h"
#include "browser/catalog.h"
#include "browser/name_find.h"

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
// One key of the find prompt in a list of that many names: the first entry
// that holds the text and the count of those that do (one name in ten holds
// it, in any case).
void find_as_typed(benchmark::State &state)
{
    std::vector<std::string> names = names_in_order(state.range(0), false);
    begin_catalog();
    for (const std::string &name : names)
        add_entry(name.c_str(), name.c_str(), AnsiArt);
    finish_catalog();
    char text[] = "9.ANS";
    for (auto _ : state) {
        benchmark::DoNotOptimize(find_entry(text, 0));
        benchmark::DoNotOptimize(count_entries_holding(text));
    }
}
BENCHMARK(find_as_typed)->Arg(5000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK(insert_scattered)->Arg(1000)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(insert_reversed)->Arg(1000)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A folder holding one zip of `members` art files of 1 KiB each, deflated,
// beside its FILE_ID.DIZ, as a large pack would be.
const std::string &zip_folder_of(int members)
{
    std::string &path = folders[-members];
    if (!path.empty())
        return path;
    char pattern[] = "/tmp/quince-bench-XXXXXX";
    path = mkdtemp(pattern);
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_filename(writer, (path + "/PACK.ZIP").c_str());
    char name[64];
    std::string data(1024, 'x');
    for (int i = 0; i <= members; i++) {
        if (i == members)
            std::snprintf(name, sizeof name, "FILE_ID.DIZ");
        else
            std::snprintf(name, sizeof name, "%s_%04d.%s", i % 3 ? "artist" : "GROUP", i, i % 2 ? "ANS" : "NFO");
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, name);
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
        archive_write_header(writer, entry);
        archive_write_data(writer, data.data(), data.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return path;
}

// Enter on the zip: its listing read and its top folder sorted into the
// catalogue. Leaving it (a scan of the folder it lies in) is not counted.
void enter_zip(benchmark::State &state)
{
    char previous[PATH_MAX];
    if (!getcwd(previous, sizeof previous) || chdir(zip_folder_of(state.range(0)).c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
    scan_directory();
    for (auto _ : state) {
        enter_archive(1);
        benchmark::DoNotOptimize(entry_count);
        state.PauseTiming();
        state.counters["listed"] = entry_count;
        leave_archive_folder();
        state.ResumeTiming();
    }
    if (chdir(previous) != 0)
        state.SkipWithError("cannot return");
}
BENCHMARK(enter_zip)->Arg(2000)->Unit(benchmark::kMillisecond);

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
