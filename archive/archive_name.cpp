/*
 * Matches the tail of a name against each known ending with letter case folded, and answers at the
 * first ending that fits.
 */
#include "archive/archive_name.h"

#include <cstring>

namespace {

const char *const archive_endings[] = {".zip", ".7z",  ".rar",    ".lha",     ".lzh",   ".arj",
                                       ".tar", ".tgz", ".tar.gz", ".tar.bz2", ".tar.xz"};

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

}  // namespace

bool is_archive_name(const char *name)
{
    size_t length = std::strlen(name);
    for (const char *ending : archive_endings) {
        size_t ending_length = std::strlen(ending);
        // A name that is only the ending (".zip") is hidden, not an archive.
        if (length <= ending_length)
            continue;
        const char *tail = name + length - ending_length;
        size_t i = 0;
        // Only the name's letters are folded, because every ending is written in lower case:
        // "ART.TAR.GZ" matches .tar.gz once all seven bytes are equal.
        while (i < ending_length && lower(tail[i]) == ending[i])
            i++;
        if (i == ending_length)
            return true;
    }
    return false;
}
