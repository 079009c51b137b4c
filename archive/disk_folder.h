#pragma once
// A folder on disk as the walk reads it: readdir, and each entry stat'ed
// with symbolic links followed. Hidden names are passed over, and so are
// broken links, FIFOs, sockets and devices: they hold no art, and a viewer
// must never open them.
#include <dirent.h>
#include <sys/types.h>

// An ordinary file or a folder found.
struct DiskEntry {
    const char *name;      // as readdir gave it; good until the next read
    bool folder;
    long long size;        // bytes of a file; 0 for a folder
    dev_t device;          // what it names, links followed: a folder's
    ino_t inode;           // identity, for the walk's loop guard
};

// The next entry of `folder` (open with opendir); false at its end.
bool next_disk_entry(DIR *folder, DiskEntry &entry);
