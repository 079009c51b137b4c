#pragma once
// Writing a picture whole or not at all: it goes to a short hidden temporary
// name in the target's folder and is renamed over the target only when
// complete, so a failure never leaves a partial file where the user expects
// the picture. While it is written, SIGHUP, SIGINT and SIGTERM remove the
// temporary file before they take their course. One at a time.
#include <cstdio>

// Creates the temporary file beside `path` (`kind` names it: ".quince-KIND-"
// and six letters) and opens it for writing. A picture written again keeps
// the permissions the user gave it; a new one gets those the umask allows.
// Null when it cannot be made; nothing is then left behind.
FILE *begin_replacement(const char *path, const char *kind);
// Closes `file` and, when `complete`, renames it to `path`; otherwise, or
// when closing or renaming fails, removes it. 0, or -1 when `path` was not
// written (what was there stays).
int finish_replacement(FILE *file, const char *path, bool complete);
