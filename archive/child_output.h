#pragma once
// Runs a helper program as a child process, without a shell, and reads what
// it writes to its standard output through a pipe: never more than a limit,
// never longer than a time. Nothing of it reaches our terminal.
#include "archive/byte_store.h"

enum ChildEnd {
    ChildExited,      // it ended by itself; exit_status says how
    ChildCut,         // it wrote more than the limit: the first `limit` bytes were kept, then it was killed
    ChildTimedOut,    // it ran past the time allowed and was killed
    ChildStopped,     // the program's stop check asked to stop (archive/stop_check.h): killed
    ChildNotRun,      // it could not be started (no pipe, no process)
};

struct ChildResult {
    ChildEnd end;
    int exit_status;     // with ChildExited: its status, or -1 when a signal ended it
};

// Runs `program` (a path) with the arguments `arguments` (argument 0 first,
// ending with a null pointer) and an environment of only LC_ALL=C.UTF-8.
// Its standard input and error are /dev/null; when `shared_descriptor` is not
// -1, the child finds that open file as descriptor 3 (an archive held in
// memory, read as /dev/fd/3). Up to `limit` bytes of its output are appended
// to `output`. Waits at most `timeout_ms` milliseconds in all.
// The child leads a process group of its own, and whatever it started goes
// with it: the whole group is killed when the child ends, when it is killed
// (past the time, the limit or a stop), and when SIGHUP, SIGINT, SIGTERM or
// SIGQUIT ends our program meanwhile (those then take the course they had).
ChildResult run_child(const char *program, const char *const *arguments, int shared_descriptor,
                      long limit, int timeout_ms, ByteStore &output);
