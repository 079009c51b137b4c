#include "render/replace_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "art/ending_signals.h"

namespace {

// Short, so that it fits beside any picture whose own name fits; hidden,
// since it lives only while the picture is written.
constexpr char temporary_prefix[] = ".quince-";
constexpr char temporary_suffix[] = "-XXXXXX";
constexpr int kind_capacity = 8;        // bytes of the kind's name, "png", "gif"
constexpr int folder_capacity = 4096;   // bytes of the target's folder, its last '/' included

struct TemporaryFile {
    char path[folder_capacity + sizeof temporary_prefix + kind_capacity + sizeof temporary_suffix];
    volatile sig_atomic_t exists;   // 1 while path names our file
    EndingSignals ending;           // the handlers before the export
};

TemporaryFile temporary = {{}, 0, {{SIGHUP, SIGINT, SIGTERM}, 3, {}, {}}};

// A picture written again keeps the permissions the user gave it; a new one
// gets those the umask allows, as fopen would create it.
void set_permissions(int descriptor, const char *path)
{
    struct stat existing;
    if (stat(path, &existing) == 0 && S_ISREG(existing.st_mode)) {
        fchmod(descriptor, existing.st_mode & 07777);
        return;
    }
    mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
}

// A signal that ends the program during the export: the temporary file goes,
// then the signal takes the course it had before.
void remove_temporary_and_end(int signal_number)
{
    if (temporary.exists)
        unlink(temporary.path);
    temporary.exists = 0;
    restore_ending_signals(temporary.ending);
    raise(signal_number);
}

void guard_temporary()
{
    guard_ending_signals(temporary.ending, remove_temporary_and_end);
}

void unguard_temporary()
{
    restore_ending_signals(temporary.ending);
}

// Creates the temporary file in the folder of `path`: its descriptor, or -1.
int create_temporary(const char *path, const char *kind)
{
    const char *slash = std::strrchr(path, '/');
    size_t folder_length = slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
    size_t kind_length = strnlen(kind, kind_capacity + 1);
    if (folder_length > folder_capacity || kind_length > kind_capacity)
        return -1;
    char *at = temporary.path;
    std::memcpy(at, path, folder_length);
    at += folder_length;
    std::memcpy(at, temporary_prefix, sizeof temporary_prefix - 1);
    at += sizeof temporary_prefix - 1;
    std::memcpy(at, kind, kind_length);
    at += kind_length;
    std::memcpy(at, temporary_suffix, sizeof temporary_suffix);
    // No signal between creating the file and noting that it exists.
    block_ending_signals(temporary.ending, SIG_BLOCK);
    int descriptor = mkstemp(temporary.path);
    temporary.exists = descriptor >= 0;
    block_ending_signals(temporary.ending, SIG_UNBLOCK);
    return descriptor;
}

// The temporary file becomes the picture (`keep`) or goes.
bool finish_temporary(const char *path, bool keep)
{
    block_ending_signals(temporary.ending, SIG_BLOCK);
    bool renamed = keep && std::rename(temporary.path, path) == 0;
    if (!renamed)
        unlink(temporary.path);
    temporary.exists = 0;
    block_ending_signals(temporary.ending, SIG_UNBLOCK);
    return renamed;
}

// What stands at an output name instead of a regular file, itself or at the
// end of the symbolic link there (`linked`).
const char *kind_words(mode_t mode, bool linked)
{
    static const char *const plain[] = {"is a FIFO", "is a device", "is a socket", "is a folder",
                                        "is not a regular file"};
    static const char *const through_link[] = {
        "is a symbolic link to a FIFO", "is a symbolic link to a device", "is a symbolic link to a socket",
        "is a symbolic link to a folder", "is a symbolic link to something other than a regular file"};
    int kind = S_ISFIFO(mode) ? 0 : S_ISCHR(mode) || S_ISBLK(mode) ? 1 : S_ISSOCK(mode) ? 2 : S_ISDIR(mode) ? 3 : 4;
    return (linked ? through_link : plain)[kind];
}

}  // namespace

const char *output_refusal(const char *path, char *target, int capacity)
{
    if (capacity <= 0)
        return "name too long";
    target[0] = 0;
    struct stat found;
    if (lstat(path, &found) != 0 || S_ISREG(found.st_mode)) {
        // Nothing there yet (or nothing we may look at: writing then says so).
        if (std::strlen(path) >= static_cast<size_t>(capacity))
            return "name too long";
        std::strcpy(target, path);
        return nullptr;
    }
    if (!S_ISLNK(found.st_mode))
        return kind_words(found.st_mode, false);
    struct stat linked;
    if (stat(path, &linked) != 0)
        return "is a symbolic link to nothing";
    if (!S_ISREG(linked.st_mode))
        return kind_words(linked.st_mode, true);
    char *resolved = realpath(path, nullptr);
    if (resolved == nullptr)
        return "is a symbolic link that cannot be followed";
    bool fits = std::strlen(resolved) < static_cast<size_t>(capacity);
    if (fits)
        std::strcpy(target, resolved);
    std::free(resolved);
    return fits ? nullptr : "name too long";
}

FILE *begin_replacement(const char *path, const char *kind)
{
    struct stat found;
    if (lstat(path, &found) == 0 && !S_ISREG(found.st_mode) && !S_ISLNK(found.st_mode))
        return nullptr;
    guard_temporary();
    int descriptor = create_temporary(path, kind);
    if (descriptor < 0) {
        unguard_temporary();
        return nullptr;
    }
    set_permissions(descriptor, path);
    FILE *file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        finish_temporary(path, false);
        unguard_temporary();
    }
    return file;
}

int finish_replacement(FILE *file, const char *path, bool complete)
{
    if (std::fclose(file) != 0)
        complete = false;
    bool done = finish_temporary(path, complete);
    unguard_temporary();
    return done ? 0 : -1;
}
