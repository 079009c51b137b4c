#pragma once
// The entries of the current directory as a DOS search for every name with
// only directories asked for beside ordinary files would give them: "." and
// "..", ordinary files with their size, directories with size 0. Hidden
// entries (a leading dot), FIFOs, sockets, devices and broken links are not
// yielded, and the root directory has no "..". Symbolic links are followed.
#include "browser/catalog.h"

struct FoundEntry {
    char name[found_name_bytes];      // as found, zero-terminated
    long long size;                   // bytes; 0 for a directory
};

// Starts a listing of the current directory. 0 when an entry was found and
// stands in `found`; -1 when none was (the directory cannot be read).
int find_first(FoundEntry *found);
// The next entry of the same listing: 0 when one was found, -1 at the end.
int find_next(FoundEntry *found);
