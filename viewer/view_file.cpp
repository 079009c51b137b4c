#include "viewer/view_file.h"

#include "art/load_file.h"

int view_file(const char *name, ArtKind kind)
{
    // A file gone or unreadable since the list was made: back to the panel,
    // which says why.
    if (int problem = load_file(name))
        return problem;
    return view_loaded(kind);
}
