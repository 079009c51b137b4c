// The directory search over the walk's reading of a folder on disk.
#include "browser/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "archive/disk_folder.h"

namespace {

enum SearchStage { YieldParent, YieldFiles };

struct DirectorySearch {
    DIR *listing;          // the open directory; null between listings
    int stage;             // SearchStage: what find_next yields next
    bool at_root;          // "/" has no parent entry, as a DOS root has none
};

DirectorySearch search;

void end_listing()
{
    if (search.listing)
        closedir(search.listing);
    search.listing = nullptr;
}

void set_found(FoundEntry *found, const char *name, long long size)
{
    size_t length = strnlen(name, found_name_bytes - 1);
    std::memcpy(found->name, name, length);
    found->name[length] = 0;
    found->size = size;
}

bool same_directory(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int find_first(FoundEntry *found)
{
    end_listing();
    search.listing = opendir(".");
    if (!search.listing)
        return -1;
    // "." and ".." are made here rather than taken from readdir, so every
    // file system gives them alike; only the root's parent is itself.
    struct stat here;
    struct stat parent;
    int directory = dirfd(search.listing);
    search.at_root = fstat(directory, &here) == 0 && fstatat(directory, "..", &parent, 0) == 0 &&
                     same_directory(here, parent);
    search.stage = YieldParent;
    set_found(found, ".", 0);
    return 0;
}

int find_next(FoundEntry *found)
{
    if (!search.listing)
        return -1;
    if (search.stage == YieldParent) {
        search.stage = YieldFiles;
        if (!search.at_root) {
            set_found(found, "..", 0);
            return 0;
        }
    }
    DiskEntry entry;
    if (next_disk_entry(search.listing, entry)) {
        set_found(found, entry.name, entry.size);
        return 0;
    }
    end_listing();
    return -1;
}
