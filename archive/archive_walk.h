#pragma once
// An archive walked as folders: the members that lie in one of its folders,
// the files its folders lead to, and an archive inside it entered. The panel
// lists one folder at a time; the batch export takes every file.
#include "archive/archive_listing.h"

// A member as the walk meets it.
struct FolderMember {
    int index;            // in the listing
    const char *path;     // its path below the folder walked, not zero-terminated
    int length;           // bytes of `path`
    int entry_length;     // bytes of its first part: the entry it makes in the folder
    bool in_sub_folder;   // that entry is a sub-folder: the member lies in it, or is a folder
};

// Steps `at` (0 to start) on to the next member of `listing` that lies in
// `folder` (`folder_length` bytes of a shown path, 0 for the top) and whose
// entry there is not hidden; false past the last. A folder holding only
// hidden members is an entry all the same, as it is on disk.
bool next_folder_member(const ArchiveListing &listing, const char *folder, long folder_length, int &at,
                        FolderMember &member);

// Steps `at` on to the next member that is a file with no hidden part in its
// path: every file that going down the folders from the top reaches, in the
// listing's order.
bool next_visible_file(const ArchiveListing &listing, int &at, FolderMember &member);

// Reads member `member` of the archive `outer` (listed as `outer_listing`)
// into `bytes` (emptied first) as far as the load limit, so that a member
// opened from the archive inside never costs more. Returns that archive,
// to be listed and read from memory.
ArchiveSource read_inner_archive(const ArchiveSource &outer, const ArchiveListing &outer_listing, int member,
                                 ByteStore &bytes);
