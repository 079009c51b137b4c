// 7-Zip for the archive fuzzer: never found, so nothing is run; listing and
// reading through it fail as they do on a machine without it.
#include "archive/seven_zip.h"

const char *seven_zip_program()
{
    return nullptr;
}

int seven_zip_list(const ArchiveSource &, ArchiveListing &)
{
    return -1;
}

int seven_zip_read(const ArchiveSource &, const char *, bool, long, ByteStore &data)
{
    data.length = 0;
    return ArchiveUnreadable;
}
