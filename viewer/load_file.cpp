#include "viewer/load_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "viewer/canvas.h"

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

int load_file(const char *name)
{
    load_length = 0;
    // Non-blocking, so that opening a FIFO or a device named like art returns
    // at once and is then turned away by the regular-file test.
    int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return problem_of_open(errno);
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return FileNotRegular;
    }
    // The count read, never the size asked for: a file that shrinks meanwhile
    // must not show the bytes an earlier file left in the buffer.
    int length = 0;
    while (length < load_buffer_bytes) {
        ssize_t got = read(descriptor, LoadBuffer + length,
                           static_cast<size_t>(load_buffer_bytes - length));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            close(descriptor);
            return FileUnreadable;
        }
        length += static_cast<int>(got);
    }
    close(descriptor);
    load_length = length;
    return FileFine;
}

void load_memory(const unsigned char *bytes, long long length)
{
    int kept = length < load_buffer_bytes ? static_cast<int>(length) : load_buffer_bytes;
    if (kept > 0)
        std::memcpy(LoadBuffer, bytes, static_cast<size_t>(kept));
    load_length = kept > 0 ? kept : 0;
}
