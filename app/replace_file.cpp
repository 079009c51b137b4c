/*
 * Writes through a temporary file beside the target: begin_replacement makes it with mkstemp, then
 * finish_replacement closes it and either renames it over the target or removes it.
 */
#include "app/replace_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// Files are created as the user's umask allows, as fopen would create them.
void give_default_permissions(int descriptor)
{
    // The umask can only be read by setting it, so the second call puts the mask back.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
}

}  // namespace

bool begin_replacement(const char *path, Replacement &replacement)
{
    replacement.file = nullptr;
    size_t path_length = std::strlen(path);
    if (path_length > replace_path_limit)
        return false;
    std::memcpy(replacement.temporary, path, path_length);
    // Copies 12 bytes, the eleven characters and the terminator; the length check above keeps them
    // inside temporary.
    std::memcpy(replacement.temporary + path_length, ".tmp-XXXXXX", 12);
    int descriptor = mkstemp(replacement.temporary);
    if (descriptor < 0)
        return false;
    give_default_permissions(descriptor);
    replacement.file = fdopen(descriptor, "wb");
    if (replacement.file == nullptr) {
        close(descriptor);
        unlink(replacement.temporary);
        return false;
    }
    return true;
}

int finish_replacement(Replacement &replacement, const char *path, bool complete)
{
    // A failed close may mean the data never reached the file, so the file counts as incomplete.
    if (std::fclose(replacement.file) != 0)
        complete = false;
    replacement.file = nullptr;
    if (!complete || std::rename(replacement.temporary, path) != 0) {
        unlink(replacement.temporary);
        return -1;
    }
    return 0;
}
