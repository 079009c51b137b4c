#pragma once
// What a batch export has to do: every art file under the paths given (in
// folders, recursively, and in archives, with one archive inside another),
// each with the PNG it becomes under the output folder. Gathered once, before
// the workers start, which then share it.
#include "archive/archive_listing.h"
#include "art/art_kind.h"

// An archive whose members are exported: a file on disk, or a member of
// another such archive (read into memory by whoever exports from it).
struct ExportArchive {
    long path_at;            // in the text store: its path on disk; -1 for one inside another
    int outer;               // the archive it lies in, or -1
    int member_in_outer;     // its member there
    ArchiveListing listing;
};

enum TaskState { TaskToDo, TaskUpToDate, TaskFailed };

struct ExportTask {
    long source_at;          // in the text store: the file's path, or the member's shown path
    int archive;             // the ExportArchive it is a member of, or -1 for a file
    int member;              // its member there
    ArtKind kind;
    long output_at;          // in the text store: the PNG's path
    int state;               // TaskState
    int why;                 // with TaskFailed, set while gathering: an ExportFailure
    long long bytes;         // the source's size, as its folder or archive says
};

// Why a file was not converted; export_failure_words says it in plain words.
enum ExportFailure {
    FailureNone = 0,
    FailureUnreadable,       // the file cannot be opened or read
    FailureMemberUnreadable, // the archive's member cannot be read
    FailureEncrypted,        // the member needs a password
    FailureDamagedArchive,   // an archive lists only part of its members, or none
    FailureArchiveTooLarge,  // an archive's listing stopped at its budget
    FailureFolderUnreadable, // a folder cannot be listed
    FailureSameOutput,       // another file becomes the same PNG
    FailureOutputFolder,     // the folder of the PNG cannot be made
    FailureOutputInTheWay,   // a symbolic link or a file stands where that folder goes
    FailureWrite,            // the PNG cannot be written
    FailureNotArt,           // a path given that is neither art, nor an archive, nor a folder
    FailureWorkerStopped,    // the worker converting it ended before it said
    FailureRipscrip,         // a RIPscrip picture: vector graphics, not drawn
};
const char *export_failure_words(int why);

// A problem met while gathering that belongs to no task (a folder that
// cannot be read, a damaged archive): counted as failed and reported.
struct GatherProblem {
    long path_at;
    int why;
};

struct ExportPlan {
    ExportTask *tasks;
    int task_count;
    int task_capacity;
    ExportArchive *archives;
    int archive_count;
    int archive_capacity;
    GatherProblem *problems;
    int problem_count;
    int problem_capacity;
    char *text;              // paths, each zero-terminated
    long text_length;
    long text_capacity;
};

inline const char *plan_text(const ExportPlan &plan, long at) { return plan.text + at; }

// Gathers the tasks for `paths` into `plan`, their PNGs under `output_folder`:
// OUTDIR/<the path's last name>/<path below it>.png, the member path of an
// archive's member below the archive's own. Every part of an output path is
// a name that stays under the output folder: members' "..", absolute parts
// and empty parts went when they were listed, control bytes become '_'.
// Marks the PNGs that are at least as new as their source as up to date,
// unless `force`, and makes the folders the PNGs go in. Nothing found inside
// the output folder is followed: a symbolic link where a folder goes fails
// its files, and one where a PNG goes is no PNG up to date (it is replaced).
void gather_export_tasks(const char *output_folder, char *const *paths, int path_count, bool force,
                         ExportPlan &plan);
// Gives back all the plan holds.
void release_export_plan(ExportPlan &plan);
