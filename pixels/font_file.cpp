/*
 * Reads a console font file, gzipped or plain, through zlib into the caller's buffer.
 */
#include "pixels/font_file.h"

#include <zlib.h>

int read_font_file(const char *path, unsigned char *out, int capacity)
{
    gzFile file = gzopen(path, "rb");
    if (file == nullptr)
        return -1;
    int length = gzread(file, out, static_cast<unsigned>(capacity));
    gzclose(file);
    // An empty file counts as unreadable, as a missing one does.
    return length > 0 ? length : -1;
}
