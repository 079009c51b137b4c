#include "art/load_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "art/load_buffer.h"
#include "art/prepared_art.h"

namespace {

int problem_of_open(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileGone;
    case EACCES:
    case EPERM:
        return FileDenied;
    default:
        return FileUnreadable;
    }
}

void start_load()
{
    // The facts of the file before must not outlive it.
    prepared_art = PreparedArt{};
}

void finish_load(int length, bool cut)
{
    load_buffer_filled(length);
    prepared_art.file_length = length;
    prepared_art.cut = cut;
}

long read_descriptor(void *source, unsigned char *into, long room)
{
    int descriptor = *static_cast<int *>(source);
    for (;;) {
        ssize_t got = read(descriptor, into, static_cast<size_t>(room));
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

struct MemorySource {
    const unsigned char *bytes;
    long long left;
};

long read_memory(void *source, unsigned char *into, long room)
{
    MemorySource &memory = *static_cast<MemorySource *>(source);
    long count = memory.left < room ? static_cast<long>(memory.left) : room;
    // Nothing to copy may come with no bytes at all (a null pointer).
    if (count > 0)
        std::memcpy(into, memory.bytes, static_cast<size_t>(count));
    memory.bytes += count;
    memory.left -= count;
    return count;
}

// Opens the file `name` names for reading into `descriptor`, only when it is
// a regular file; returns FileFine or the problem. The type is checked before
// the open, so that a device or a FIFO swapped in under an art name is never
// opened; the opened file must then be the very one checked.
int open_regular_file(const char *name, int &descriptor)
{
    struct stat checked;
    if (lstat(name, &checked) != 0)
        return problem_of_open(errno);
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (S_ISLNK(checked.st_mode)) {
        if (stat(name, &checked) != 0)
            return problem_of_open(errno);
    } else {
        flags |= O_NOFOLLOW;   // a plain name must not become a link meanwhile
    }
    if (!S_ISREG(checked.st_mode))
        return FileNotRegular;
    descriptor = open(name, flags);
    if (descriptor < 0)
        return errno == ELOOP ? FileNotRegular : problem_of_open(errno);
    struct stat opened;
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        close(descriptor);
        return FileNotRegular;
    }
    return FileFine;
}

}  // namespace

const char *file_problem_words(int problem)
{
    switch (problem) {
    case FileFine: return "no problem";
    case FileGone: return "file gone";
    case FileDenied: return "permission denied";
    case FileNotRegular: return "not a regular file";
    case FileEmpty: return "empty file";
    default: return "read error";
    }
}

int load_stream(long (*read_part)(void *source, unsigned char *into, long room), void *source)
{
    start_load();
    // The count read, never a size announced: a file that shrinks meanwhile
    // must not show the bytes an earlier file left in the buffer.
    int length = 0;
    while (length < load_capacity) {
        long got = read_part(source, LoadBuffer + length, load_capacity - length);
        if (got == 0)
            break;
        if (got < 0) {
            finish_load(0, false);
            return FileUnreadable;
        }
        length += static_cast<int>(got);
    }
    bool cut = false;
    if (length == load_capacity) {
        unsigned char more;
        cut = read_part(source, &more, 1) > 0;
    }
    finish_load(length, cut);
    return FileFine;
}

int load_file(const char *name)
{
    int descriptor = -1;
    if (int problem = open_regular_file(name, descriptor)) {
        start_load();
        finish_load(0, false);
        return problem;
    }
    int result = load_stream(read_descriptor, &descriptor);
    close(descriptor);
    return result;
}

void load_memory(const unsigned char *bytes, long long length)
{
    MemorySource memory = {bytes, length > 0 ? length : 0};
    load_stream(read_memory, &memory);
}
