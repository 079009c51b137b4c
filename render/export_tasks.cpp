// The walk over the paths given: folders in name order, hidden names left
// out as the panel leaves them out, symbolic links followed but no folder
// entered twice on one way down, the output folder never entered.
#include "render/export_tasks.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_walk.h"
#include "archive/disk_folder.h"
#include "archive/walk_rules.h"
#include "art/grow_array.h"
#include "art/printable.h"
#include "art/utf8.h"

namespace {

// walk_folder stops once folders_down holds this many folders, and that count includes the path
// given itself.
constexpr int folder_depth_limit = 128;   // folders below a path given
// The first capacity grow_array gives each of the plan's arrays.
constexpr int first_plan_items = 64;      // tasks, archives, problems

// State shared by the whole recursive walk: the plan being filled, the output folder without
// trailing slashes, and that folder's device and inode when stat found it.
struct Walk {
    ExportPlan *plan;
    std::string output_folder;
    dev_t output_device;
    ino_t output_inode;
    bool output_known;
    // A folder is pushed before it is entered and popped after, so only the current ancestors are
    // checked: a link back up is refused, but one folder reached by two separate ways is walked
    // twice.
    std::vector<std::pair<dev_t, ino_t>> folders_down;   // the folders of the way down
};

// Returns where the text starts in plan.text, or a negative value on failure; the plan keeps these
// positions and reads them back through plan_text.
long store_text(ExportPlan &plan, const char *text, long length)
{
    return append_text(plan.text, plan.text_capacity, plan.text_length, text, length, 65536);
}

long store_string(ExportPlan &plan, const std::string &text)
{
    return store_text(plan, text.data(), static_cast<long>(text.size()));
}

// If the path cannot be stored or the array cannot grow, the problem is dropped without a report.
void add_problem(Walk &walk, const std::string &path, int why)
{
    ExportPlan &plan = *walk.plan;
    long at = store_string(plan, path);
    if (at < 0 || !grow_array(plan.problems, plan.problem_capacity, plan.problem_count + 1, first_plan_items))
        return;
    plan.problems[plan.problem_count++] = {at, why};
}

// A relative output path with every control byte and every invisible format
// character (a right-to-left override, a zero-width space) made a '_'.
std::string safe_relative(const std::string &relative)
{
    std::string safe;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(relative.data());
    long length = static_cast<long>(relative.size());
    for (long at = 0; at < length;) {
        int used = 1;
        // At most 4 bytes are decoded, and fewer near the end; `used` is how many bytes the
        // character took, so a multibyte character is kept or replaced as a whole.
        long c = utf8_decode(bytes + at, static_cast<int>(length - at < 4 ? length - at : 4), used);
        if (bytes[at] < 0x20 || bytes[at] == 0x7F || is_invisible_format(c))
            safe += '_';
        else
            safe.append(relative, static_cast<size_t>(at), static_cast<size_t>(used));
        at += used;
    }
    return safe;
}

void add_task(Walk &walk, const std::string &source, int archive, int member, ArtKind kind,
              const std::string &relative, long long bytes)
{
    ExportPlan &plan = *walk.plan;
    // The source's extension stays in the name: relative "pack/a.ans" with output folder "out"
    // becomes "out/pack/a.ans.png".
    std::string output = walk.output_folder + "/" + safe_relative(relative) + ".png";
    long source_at = store_string(plan, source);
    // The task is dropped if either string or the array cannot be stored.
    long output_at = source_at < 0 ? -1 : store_string(plan, output);
    if (output_at < 0 || !grow_array(plan.tasks, plan.task_capacity, plan.task_count + 1, first_plan_items))
        return;
    // Every task starts to do with no failure; files on disk carry archive and member -1.
    plan.tasks[plan.task_count++] = {source_at, archive, member, kind, output_at, TaskToDo, FailureNone, bytes};
}

std::string last_name(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Any listing problem other than encryption or size is reported as a damaged archive.
int failure_of(int problem)
{
    switch (problem) {
    case ArchiveEncrypted:
        return FailureEncrypted;
    case ArchiveTooLarge:
        return FailureArchiveTooLarge;
    default:
        return FailureDamagedArchive;
    }
}

// Lists archive `index` of the plan, found inside `levels` archives counting
// itself, and adds its members: art as tasks, archives inside it (while
// fewer than archive_levels are entered) as archives of their own.
void add_archive_members(Walk &walk, int index, const std::string &shown, const std::string &relative,
                         int levels)
{
    ExportPlan &plan = *walk.plan;
    ExportArchive &archive = plan.archives[index];
    // Holds an inner archive's bytes, read out of its outer archive, only until it is listed.
    ByteStore bytes = {};
    ArchiveSource source = {nullptr, nullptr, 0};
    if (archive.outer < 0) {
        source.path = plan_text(plan, archive.path_at);
    } else {
        const ExportArchive &outer = plan.archives[archive.outer];
        ArchiveSource outer_source = {plan_text(plan, outer.path_at), nullptr, 0};
        source = read_inner_archive(outer_source, outer.listing, archive.member_in_outer, bytes);
    }
    list_archive(source, archive.listing);
    release_bytes(bytes);
    // A partial listing is still walked below, so its readable members are converted, with one
    // problem recorded under the shown path.
    if (archive.listing.problem != ArchiveWhole)
        add_problem(walk, shown, failure_of(archive.listing.problem));
    // The plan's archives may move as archives are added below: the listing
    // is looked up again each time (its members and paths stay where they are).
    FolderMember file;
    for (int at = 0; next_visible_file(plan.archives[index].listing, at, file);) {
        long long size = plan.archives[index].listing.members[file.index].size;
        std::string path(file.path, static_cast<size_t>(file.length));
        std::string name = last_name(path);
        // file_kind decides from the name and size; `levels` lets it stop treating archives as
        // ones to enter once nesting is deep enough.
        int kind = file_kind(name.c_str(), size, levels);
        if (kind == ArchiveToEnter) {
            if (!grow_array(plan.archives, plan.archive_capacity, plan.archive_count + 1, first_plan_items))
                continue;
            // An inner archive has no disk path (-1); it names its outer archive and its member
            // index in the outer listing.
            plan.archives[plan.archive_count++] = {-1, index, file.index, {}};
            // Both names grow by the member's path: member "x/y.ans" of an archive with relative
            // "a.zip" ends as "out/a.zip/x/y.ans.png".
            add_archive_members(walk, plan.archive_count - 1, shown + "/" + path, relative + "/" + path,
                                levels + 1);
        } else if (kind != NotArt) {
            add_task(walk, shown + "/" + path, index, file.index, static_cast<ArtKind>(kind), relative + "/" + path,
                     size);
        }
    }
}

void add_archive(Walk &walk, const std::string &path, const std::string &relative)
{
    ExportPlan &plan = *walk.plan;
    long path_at = store_string(plan, path);
    if (path_at < 0 || !grow_array(plan.archives, plan.archive_capacity, plan.archive_count + 1, first_plan_items))
        return;
    plan.archives[plan.archive_count++] = {path_at, -1, -1, {}};
    add_archive_members(walk, plan.archive_count - 1, path, relative, 1);
}

// A file found in a folder, or given: an archive, art, or (from a folder) nothing.
bool add_file(Walk &walk, const std::string &path, const std::string &relative, long long size)
{
    std::string name = last_name(path);
    // Level 0: a file on disk sits in no archive.
    int kind = file_kind(name.c_str(), size, 0);
    if (kind == ArchiveToEnter) {
        add_archive(walk, path, relative);
        return true;
    }
    // Returning false lets a path given directly be reported as not art; walk_folder ignores the
    // result, so non-art files in folders pass silently.
    if (kind == NotArt)
        return false;
    add_task(walk, path, -1, -1, static_cast<ArtKind>(kind), relative, size);
    return true;
}

// An entry of a folder, kept while the folder is sorted.
struct FolderEntry {
    std::string name;
    DiskEntry found;     // without its name: readdir's goes when the folder is closed
};

void walk_folder(Walk &walk, const std::string &path, const std::string &relative)
{
    DIR *folder = opendir(path.c_str());
    if (folder == nullptr) {
        add_problem(walk, path, FailureFolderUnreadable);
        return;
    }
    std::vector<FolderEntry> entries;
    DiskEntry found;
    // All entries are read before closedir so they can be sorted; std::string's < sorts by bytes.
    while (next_disk_entry(folder, found)) {
        entries.push_back({found.name, found});
        entries.back().found.name = nullptr;
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    for (const FolderEntry &entry : entries) {
        // Keeps "//" out of paths when the folder is the root.
        std::string full = path == "/" ? "/" + entry.name : path + "/" + entry.name;
        // With an empty top name (".", "..", "/"), the entries stand directly in the output
        // folder.
        std::string below = relative.empty() ? entry.name : relative + "/" + entry.name;
        const DiskEntry &status = entry.found;
        if (!status.folder) {
            add_file(walk, full, below, status.size);
            continue;
        }
        // The output folder is recognised by device and inode, so it is skipped under any name or
        // link, but only when its stat succeeded.
        bool output = walk.output_known && status.device == walk.output_device &&
                      status.inode == walk.output_inode;
        bool seen = std::find(walk.folders_down.begin(), walk.folders_down.end(),
                              std::make_pair(status.device, status.inode)) != walk.folders_down.end();
        // Skipped folders are not reported as problems.
        if (output || seen || walk.folders_down.size() >= folder_depth_limit)
            continue;
        walk.folders_down.push_back({status.device, status.inode});
        walk_folder(walk, full, below);
        walk.folders_down.pop_back();
    }
}

// The name a path given stands under in the output folder: its last name,
// none for ".", ".." and "/".
std::string top_name(std::string path)
{
    // Keeps a lone "/", so "art/" gives "art" and "/" gives nothing.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string name = last_name(path);
    return name == "." || name == ".." || name.empty() || name == "/" ? "" : name;
}

bool make_folders(const std::string &file)
{
    // Every prefix ending before a '/' is made, starting at the second character so that a leading
    // "/" does not ask for an empty name; anything already there is accepted whatever it is.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Makes the folders of `file` below the output folder `top`. A part that is
// there already must be a folder itself: a symbolic link there (to a folder
// elsewhere, where the PNGs would then go) is never followed. FailureNone, or
// why not.
int make_folders_below(const std::string &top, const std::string &file)
{
    // The search starts past `top` and its slash, so only the folders below it are checked.
    for (size_t slash = file.find('/', top.size() + 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        std::string folder = file.substr(0, slash);
        // lstat is used only when mkdir finds something there; lstat does not follow links, so a
        // link to a folder counts as in the way.
        if (mkdir(folder.c_str(), 0777) == 0)
            continue;
        if (errno != EEXIST)
            return FailureOutputFolder;
        struct stat found;
        if (lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode))
            return FailureOutputInTheWay;
    }
    return FailureNone;
}

bool newer_or_same(const struct timespec &a, const struct timespec &b)
{
    // Equal times count as newer, so a PNG with the same timestamp as its source is up to date.
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

// The file on disk a task's bytes come from: the file, or its outermost archive.
const char *disk_source(const ExportPlan &plan, const ExportTask &task)
{
    if (task.archive < 0)
        return plan_text(plan, task.source_at);
    int archive = task.archive;
    // Follows the outer links to the archive on disk; its time stands for all of its members.
    while (plan.archives[archive].outer >= 0)
        archive = plan.archives[archive].outer;
    return plan_text(plan, plan.archives[archive].path_at);
}

}  // namespace

const char *export_failure_words(int why)
{
    switch (why) {
    case FailureUnreadable: return "cannot be read";
    case FailureMemberUnreadable: return "cannot be read from its archive";
    case FailureEncrypted: return "encrypted: needs a password";
    case FailureDamagedArchive: return "damaged or not an archive: only what could be read was converted";
    case FailureArchiveTooLarge: return "archive too large: listed as far as 256 MiB of its data";
    case FailureFolderUnreadable: return "folder cannot be read";
    case FailureSameOutput: return "another file becomes the same PNG";
    case FailureOutputFolder: return "the folder for its PNG cannot be made";
    case FailureOutputInTheWay: return "a symbolic link or a file stands where the folder for its PNG goes";
    case FailureWrite: return "its PNG cannot be written";
    case FailureNotArt: return "neither art (by its name), nor an archive, nor a folder";
    case FailureWorkerStopped: return "the worker converting it stopped";
    case FailureRipscrip: return rip_notice;
    // Any code not listed gives a plain "failed".
    default: return "failed";
    }
}

void gather_export_tasks(const char *output_folder, char *const *paths, int path_count, bool force,
                         ExportPlan &plan)
{
    Walk walk = {&plan, output_folder, 0, 0, false, {}};
    while (walk.output_folder.size() > 1 && walk.output_folder.back() == '/')
        walk.output_folder.pop_back();
    // Creates the output folder with its parents before the stat, so its identity is known even on
    // a first run; if this fails, stat fails and the folder is not kept out of the walk.
    make_folders(walk.output_folder + "/");
    struct stat output;
    if (stat(walk.output_folder.c_str(), &output) == 0) {
        walk.output_known = true;
        walk.output_device = output.st_dev;
        walk.output_inode = output.st_ino;
    }
    for (int i = 0; i < path_count; i++) {
        std::string path = paths[i];
        struct stat status;
        // stat follows links, so a link given to a folder is walked as that folder.
        if (stat(path.c_str(), &status) != 0) {
            add_problem(walk, path, FailureUnreadable);
        } else if (S_ISDIR(status.st_mode)) {
            // Reset for each path given, so the no-folder-twice rule holds along each way down and
            // starts again per path.
            walk.folders_down.assign(1, {status.st_dev, status.st_ino});
            walk_folder(walk, path, top_name(path));
        } else if (!S_ISREG(status.st_mode) || !add_file(walk, path, top_name(path), status.st_size)) {
            add_problem(walk, path, FailureNotArt);
        }
    }

    // Two sources that would become one PNG: the first keeps it.
    std::vector<int> order(static_cast<size_t>(plan.task_count));
    for (int i = 0; i < plan.task_count; i++)
        order[static_cast<size_t>(i)] = i;
    // The stable sort keeps tasks with equal outputs in gathering order: given "one/art" and
    // "two/art", both files "a.ans" become "out/art/a.ans.png", and the one from "one" keeps it.
    std::stable_sort(order.begin(), order.end(), [&plan](int a, int b) {
        return std::strcmp(plan_text(plan, plan.tasks[a].output_at), plan_text(plan, plan.tasks[b].output_at)) < 0;
    });
    for (size_t i = 1; i < order.size(); i++) {
        ExportTask &task = plan.tasks[order[i]];
        // After sorting, duplicates are neighbours, so each later one is failed.
        if (std::strcmp(plan_text(plan, task.output_at), plan_text(plan, plan.tasks[order[i - 1]].output_at)) == 0) {
            task.state = TaskFailed;
            task.why = FailureSameOutput;
        }
    }

    std::string last_folder;
    for (int i = 0; i < plan.task_count; i++) {
        ExportTask &task = plan.tasks[i];
        if (task.state != TaskToDo)
            continue;
        std::string output = plan_text(plan, task.output_at);
        struct stat png;
        struct stat source;
        // A task is up to date only when force is off, the PNG is a regular file (not a link), the
        // source's stat succeeds, and the PNG is at least as new; otherwise it is converted.
        if (!force && lstat(output.c_str(), &png) == 0 && S_ISREG(png.st_mode) &&
            stat(disk_source(plan, task), &source) == 0 &&
            newer_or_same(png.st_mtim, source.st_mtim)) {
            task.state = TaskUpToDate;
            continue;
        }
        // The folder keeps its trailing slash, so make_folders_below reaches its last part.
        std::string folder = output.substr(0, output.rfind('/') + 1);
        // Only consecutive tasks in the same folder skip the check.
        if (folder != last_folder) {
            // On failure last_folder is left alone, so the next task in that folder tries again.
            if (int why = make_folders_below(walk.output_folder, folder)) {
                task.state = TaskFailed;
                task.why = why;
                continue;
            }
            last_folder = folder;
        }
    }
}

void release_export_plan(ExportPlan &plan)
{
    // Each listing is released before the archive array that holds it is freed.
    for (int i = 0; i < plan.archive_count; i++)
        release_listing(plan.archives[i].listing);
    std::free(plan.tasks);
    std::free(plan.archives);
    std::free(plan.problems);
    std::free(plan.text);
    // Leaves null pointers and zero counts, so the plan can be released or filled again.
    plan = {};
}
