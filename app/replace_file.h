#pragma once
// Writing a file whole or not at all: the data goes to a temporary name
// beside the target and is renamed over it only when complete, so a failure
// never leaves a partial file where the user expects one.
#include <cstdio>

constexpr int replace_path_limit = 4096;

struct Replacement {
    FILE *file;                              // open for writing, binary
    char temporary[replace_path_limit + 16];   // its name: the target's and ".tmp-XXXXXX"
};

// Creates the temporary file, with the permissions fopen would give a new
// file. False (nothing created) when it cannot be made.
bool begin_replacement(const char *path, Replacement &replacement);
// Closes the temporary file and, when `complete`, renames it to `path`;
// otherwise, or when that fails, removes it. 0, or -1 when `path` was not
// written (what was there stays).
int finish_replacement(Replacement &replacement, const char *path, bool complete);
