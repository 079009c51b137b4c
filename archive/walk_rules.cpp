#include "archive/walk_rules.h"

#include "archive/archive_name.h"

bool has_hidden_part(const char *path, long length)
{
    for (long i = 0; i < length; i++)
        if ((i == 0 || path[i - 1] == '/') && path[i] == '.')
            return true;
    return false;
}

int file_kind(const char *name, long long size, int levels_entered)
{
    // An archive's name before art's: "logo.ans.zip" is a pack, where one more may be entered.
    if (size != 0 && levels_entered < archive_levels && is_archive_name(name))
        return ArchiveToEnter;
    return art_kind_of_name(name);
}
