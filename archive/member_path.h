#pragma once
// A member's path in an archive as the panel shows it and the browser walks
// it: UTF-8, folders joined by '/', nothing that leads outside the archive.
#include "archive/byte_store.h"

// Appends to `out` the path `raw` (`length` bytes as the archive stores it):
// a name that is not valid UTF-8 is code page 437, as DOS wrote it, and
// becomes UTF-8; '\' separates folders as '/' does; empty, "." and ".."
// parts go (".." takes back the part before it, never more). Returns the
// length appended, 0 when nothing is left; -1 when memory ran out.
long append_member_path(ByteStore &out, const char *raw, long length);
