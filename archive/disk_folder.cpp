/*
 * Reads a folder's entries one call at a time, stat'ing each through links and keeping only
 * folders and ordinary files.
 */
#include "archive/disk_folder.h"

#include <sys/stat.h>

#include "archive/walk_rules.h"

bool next_disk_entry(DIR *folder, DiskEntry &entry)
{
    while (const dirent *found = readdir(folder)) {
        if (is_hidden_name(found->d_name))
            continue;
        struct stat status;
        if (fstatat(dirfd(folder), found->d_name, &status, 0) != 0)
            continue;   // a broken link, or gone since readdir
        if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))
            continue;
        // A folder gets size 0 whatever stat reports, and the device and inode are the target's,
        // because fstatat follows links.
        entry = {found->d_name, S_ISDIR(status.st_mode), S_ISDIR(status.st_mode) ? 0 : status.st_size,
                 status.st_dev, status.st_ino};
        return true;
    }
    return false;
}
