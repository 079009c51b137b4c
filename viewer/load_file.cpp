#include "viewer/load_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "viewer/canvas.h"

int load_file(const char *name)
{
    load_length = 0;
    // Non-blocking, so that opening a FIFO or a device named like art returns
    // at once and is then turned away by the regular-file test.
    int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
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
            return -1;
        }
        length += static_cast<int>(got);
    }
    close(descriptor);
    load_length = length;
    return 0;
}

void load_memory(const unsigned char *bytes, long long length)
{
    int kept = length < load_buffer_bytes ? static_cast<int>(length) : load_buffer_bytes;
    if (kept > 0)
        std::memcpy(LoadBuffer, bytes, static_cast<size_t>(kept));
    load_length = kept > 0 ? kept : 0;
}
