// Workers are forked processes, not threads: the layouts keep their state in
// fixed static storage, which a process has to itself. They take the next
// task from a counter in shared memory and report each result in one small
// write to a pipe, which the parent reads for the progress line and the summary.
#include "render/batch_export.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "archive/archive_walk.h"
#include "art/canvas.h"
#include "art/ending_signals.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/now_ms.h"
#include "art/printable.h"
#include "pixels/font.h"
#include "render/art_picture.h"
#include "render/export_tasks.h"
#include "render/png_export.h"

namespace {

constexpr int worker_limit = 256;
constexpr long progress_interval_ms = 100;

// One result, written whole to the pipe in one write (far below PIPE_BUF).
struct TaskResult {
    int task;
    int converted;     // 1 converted, 0 failed
    int why;           // ExportFailure when failed
};

// The workers, so that SIGHUP, SIGINT or SIGTERM ending the export ends
// them too: each is sent SIGTERM, which removes the PNG it was writing, and
// waited for. A parent killed outright sends them SIGTERM through the kernel.
struct Workers {
    pid_t pids[worker_limit];
    volatile sig_atomic_t count;
    EndingSignals ending;   // the handlers before the export
};

Workers workers = {{}, 0, {{SIGHUP, SIGINT, SIGTERM}, 3, {}, {}}};

void end_workers_and_pass_on(int signal_number)
{
    int saved_errno = errno;
    for (int i = 0; i < workers.count; i++)
        kill(workers.pids[i], SIGTERM);
    for (int i = 0; i < workers.count; i++)
        while (waitpid(workers.pids[i], nullptr, 0) < 0 && errno == EINTR) {
        }
    workers.count = 0;
    restore_ending_signals(workers.ending);
    // Delivered to the handler from before once this one returns.
    raise(signal_number);
    errno = saved_errno;
}

void guard_workers()
{
    workers.count = 0;
    guard_ending_signals(workers.ending, end_workers_and_pass_on);
}

// In a worker just forked: the signals as before the export, SIGTERM always
// ending it, and SIGTERM too when the parent goes without a word.
void become_worker(pid_t parent)
{
    restore_ending_signals(workers.ending);
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
    block_ending_signals(workers.ending, SIG_UNBLOCK);
}

int cores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// A worker's archive inside another, read once and kept while its members
// come one after another.
struct InnerCache {
    int archive;        // the plan's archive held, or -1
    ByteStore bytes;
};

// One byte past what the load buffer holds, so that loading it tells that
// the member was longer (and is shown cut, as a longer file is).
long member_read_limit()
{
    return static_cast<long>(load_capacity) + 1;
}

ArchiveSource source_for(const ExportPlan &plan, int archive, InnerCache &cache)
{
    const ExportArchive &entry = plan.archives[archive];
    if (entry.outer < 0)
        return {plan_text(plan, entry.path_at), nullptr, 0};
    if (cache.archive != archive) {
        const ExportArchive &outer = plan.archives[entry.outer];
        ArchiveSource outer_source = {plan_text(plan, outer.path_at), nullptr, 0};
        read_inner_archive(outer_source, outer.listing, entry.member_in_outer, cache.bytes);
        cache.archive = archive;
    }
    return {nullptr, cache.bytes.bytes, cache.bytes.length};
}

int convert(const ExportPlan &plan, const ExportTask &task, int bit_seven, InnerCache &cache)
{
    if (task.kind == RipArt)
        return FailureRipscrip;
    if (task.archive < 0) {
        if (load_file(plan_text(plan, task.source_at)) != 0)
            return FailureUnreadable;
    } else {
        ByteStore data = {};
        ArchiveSource source = source_for(plan, task.archive, cache);
        int problem = read_member_in_order(source, plan.archives[task.archive].listing, task.member,
                                           member_read_limit(), data);
        load_memory(data.bytes, data.length);
        release_bytes(data);
        if (problem == ArchiveEncrypted)
            return FailureEncrypted;
        if (problem != ArchiveWhole)
            return FailureMemberUnreadable;
    }
    lay_out_art(task.kind, false);
    bool missing = false;
    const Font &font = font_for_picture(missing);
    if (export_png(plan_text(plan, task.output_at), Canvas, canvas_columns, canvas_rows, font,
                   blink_enabled_for(bit_seven)) != 0)
        return FailureWrite;
    return FailureNone;
}

// The order the workers take the tasks in: files on their own largest first,
// so that no large one is left to the end while the other workers idle; then
// the members of archives, in each archive's own order, which a kept reader
// follows without starting again.
std::vector<int> dispatch_order(const ExportPlan &plan)
{
    std::vector<int> order;
    for (int i = 0; i < plan.task_count; i++)
        if (plan.tasks[i].archive < 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&plan](int a, int b) { return plan.tasks[a].bytes > plan.tasks[b].bytes; });
    for (int i = 0; i < plan.task_count; i++)
        if (plan.tasks[i].archive >= 0)
            order.push_back(i);
    return order;
}

[[noreturn]] void work(const ExportPlan &plan, const std::vector<int> &order, int bit_seven,
                       std::atomic<int> *next_task, int results)
{
    InnerCache cache = {-1, {}};
    for (;;) {
        int taken = next_task->fetch_add(1);
        if (taken >= plan.task_count)
            break;
        int index = order[static_cast<size_t>(taken)];
        const ExportTask &task = plan.tasks[index];
        if (task.state != TaskToDo)
            continue;
        int why = convert(plan, task, bit_seven, cache);
        TaskResult result = {index, why == FailureNone, why};
        while (write(results, &result, sizeof result) < 0 && errno == EINTR) {
        }
    }
    close_kept_archive();
    _exit(0);
}

// The counts are of art files; what the gathering met besides (a damaged
// archive, a path that is no art) is counted apart, each once.
struct Tally {
    int total;          // art files: the tasks
    int converted;
    int up_to_date;
    int failed;
    int damaged_archives;
    int paths_skipped;  // paths given that are missing or not art, folders that cannot be listed
    bool progress_shown;
    long started_ms;
    long shown_ms;
};

void clear_progress(Tally &tally)
{
    if (tally.progress_shown)
        std::fprintf(stderr, "\r%72s\r", "");
    tally.progress_shown = false;
}

void show_progress(Tally &tally, bool terminal)
{
    long now = now_ms();
    if (!terminal || now - tally.shown_ms < progress_interval_ms)
        return;
    tally.shown_ms = now;
    int done = tally.converted + tally.up_to_date + tally.failed;
    if (done == 0 || tally.total == 0)
        return;
    // The time left at the pace so far.
    long elapsed = now - tally.started_ms;
    long left_seconds = (elapsed * (tally.total - done) / done + 999) / 1000;
    char left[32];
    if (left_seconds < 60)
        std::snprintf(left, sizeof left, "%ld s", left_seconds);
    else
        std::snprintf(left, sizeof left, "%ld min %02ld s", left_seconds / 60, left_seconds % 60);
    std::fprintf(stderr, "\r%d of %d files done (%d%%), about %s left   ", done, tally.total,
                 static_cast<int>(100LL * done / tally.total), left);
    std::fflush(stderr);
    tally.progress_shown = true;
}

void report_line(Tally &tally, const char *path, int why)
{
    clear_progress(tally);
    std::fputs("quince-render: ", stderr);
    print_printable(stderr, path);
    std::fprintf(stderr, ": %s\n", export_failure_words(why));
}

void report_failure(Tally &tally, const char *path, int why)
{
    report_line(tally, path, why);
    tally.failed++;
}

void report_problem(Tally &tally, const char *path, int why)
{
    report_line(tally, path, why);
    if (why == FailureDamagedArchive || why == FailureArchiveTooLarge)
        tally.damaged_archives++;
    else
        tally.paths_skipped++;
}

// "N converted, N up to date, N failed", and what else went wrong.
void print_summary(const Tally &tally)
{
    std::printf("%d converted, %d up to date, %d failed", tally.converted, tally.up_to_date, tally.failed);
    if (tally.damaged_archives > 0)
        std::printf("; %d damaged archive%s", tally.damaged_archives, tally.damaged_archives == 1 ? "" : "s");
    if (tally.paths_skipped > 0)
        std::printf("; %d path%s not read", tally.paths_skipped, tally.paths_skipped == 1 ? "" : "s");
    std::printf(" (%.2f s)\n", (now_ms() - tally.started_ms) / 1000.0);
}

}  // namespace

int run_batch_export(const BatchRequest &request)
{
    Tally tally = {};
    tally.started_ms = now_ms();
    bool terminal = isatty(2) != 0;
    if (!load_font(console_font_path)) {
        std::fprintf(stderr, "quince-render: cannot read the VGA font %s (Debian package console-data)\n",
                     console_font_path);
        return 1;
    }
    ExportPlan plan = {};
    gather_export_tasks(request.output_folder, request.paths, request.path_count, request.force, plan);
    tally.total = plan.task_count;
    for (int i = 0; i < plan.problem_count; i++)
        report_problem(tally, plan_text(plan, plan.problems[i].path_at), plan.problems[i].why);
    int to_do = 0;
    for (int i = 0; i < plan.task_count; i++) {
        const ExportTask &task = plan.tasks[i];
        if (task.state == TaskFailed)
            report_failure(tally, plan_text(plan, task.source_at), task.why);
        else if (task.state == TaskUpToDate)
            tally.up_to_date++;
        else
            to_do++;
    }

    int jobs = request.jobs > 0 ? request.jobs : cores();
    if (jobs > worker_limit)
        jobs = worker_limit;
    if (jobs > to_do)
        jobs = to_do;
    auto *next_task = static_cast<std::atomic<int> *>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    int pipe_ends[2] = {-1, -1};
    std::vector<char> reported(static_cast<size_t>(plan.task_count), 0);
    if (to_do > 0 && (next_task == MAP_FAILED || pipe(pipe_ends) != 0)) {
        std::fputs("quince-render: cannot start the workers\n", stderr);
        release_export_plan(plan);
        return 1;
    }
    if (to_do > 0) {
        new (next_task) std::atomic<int>(0);
        std::vector<int> order = dispatch_order(plan);
        std::fflush(nullptr);
        guard_workers();
        pid_t parent = getpid();
        for (int worker = 0; worker < jobs; worker++) {
            // No ending signal between the fork and noting the worker.
            block_ending_signals(workers.ending, SIG_BLOCK);
            pid_t pid = fork();
            if (pid == 0) {
                become_worker(parent);
                close(pipe_ends[0]);
                work(plan, order, request.bit_seven, next_task, pipe_ends[1]);
            }
            if (pid > 0) {
                workers.pids[workers.count] = pid;
                workers.count = workers.count + 1;
            }
            block_ending_signals(workers.ending, SIG_UNBLOCK);
            if (pid < 0)
                break;   // the workers started so far do it all
        }
        close(pipe_ends[1]);
        TaskResult result;
        for (;;) {
            ssize_t got = read(pipe_ends[0], &result, sizeof result);
            if (got < 0 && errno == EINTR)
                continue;
            if (got != static_cast<ssize_t>(sizeof result))
                break;   // every worker has ended
            if (result.task < 0 || result.task >= plan.task_count)
                continue;
            reported[static_cast<size_t>(result.task)] = 1;
            if (result.converted)
                tally.converted++;
            else
                report_failure(tally, plan_text(plan, plan.tasks[result.task].source_at), result.why);
            show_progress(tally, terminal);
        }
        close(pipe_ends[0]);
        while (wait(nullptr) > 0 || errno == EINTR) {
        }
        block_ending_signals(workers.ending, SIG_BLOCK);
        workers.count = 0;
        restore_ending_signals(workers.ending);
        block_ending_signals(workers.ending, SIG_UNBLOCK);
        // A task a worker took and never reported: it died on it.
        for (int i = 0; i < plan.task_count; i++)
            if (plan.tasks[i].state == TaskToDo && !reported[static_cast<size_t>(i)])
                report_failure(tally, plan_text(plan, plan.tasks[i].source_at), FailureWorkerStopped);
    }
    clear_progress(tally);
    release_export_plan(plan);
    print_summary(tally);
    return tally.failed + tally.damaged_archives + tally.paths_skipped == 0 ? 0 : 1;
}
