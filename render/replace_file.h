#pragma once
// Writing a picture whole or not at all: it goes to a short hidden temporary
// name in the target's folder and is renamed over the target only when
// complete, so a failure never leaves a partial file where the user expects
// the picture. While it is written, SIGHUP, SIGINT and SIGTERM remove the
// temporary file before they take their course. One at a time.
#include <cstdio>

// Why a picture may not be written at `path`, in a few words ("is a FIFO"),
// or null when it may. Only a regular file is ever replaced: never a FIFO, a
// device, a socket or a folder. A symbolic link to a regular file is written
// through: `target` (`capacity` bytes) gets the file's own path, which is then
// replaced and the link kept; a link to nothing or to anything else is
// refused. Otherwise `target` gets `path`.
const char *output_refusal(const char *path, char *target, int capacity);

// Creates the temporary file beside `path` (`kind` names it: ".quince-KIND-"
// and six letters) and opens it for writing. A picture written again keeps
// the permissions the user gave it; a new one gets those the umask allows.
// Null when it cannot be made, or when `path` is something other than a
// regular file or a symbolic link (a link itself is replaced, not followed);
// nothing is then left behind.
FILE *begin_replacement(const char *path, const char *kind);
// Closes `file` and, when `complete`, renames it to `path`; otherwise, or
// when closing or renaming fails, removes it. 0, or -1 when `path` was not
// written (what was there stays).
int finish_replacement(FILE *file, const char *path, bool complete);
