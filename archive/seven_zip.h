#pragma once
// Debian's 7-Zip (package 7zip), run as a child, for the archives and the
// members libarchive cannot read: its listing parsed, a member read through a
// pipe. Never through a shell; names are passed as they are, never as patterns.
#include "archive/archive_listing.h"

// The 7-Zip program found on PATH (7zz, or 7z), or null when none is installed.
const char *seven_zip_program();

// Lists `source` with 7-Zip into `listing` (emptied first); 0 when it found
// any member or a whole empty archive, -1 otherwise.
int seven_zip_list(const ArchiveSource &source, ArchiveListing &listing);

// Reads up to `limit` bytes of the member stored as `raw_name` into `data`
// (emptied first). Returns an ArchiveProblem as read_member does.
int seven_zip_read(const ArchiveSource &source, const char *raw_name, bool encrypted, long limit,
                   ByteStore &data);
