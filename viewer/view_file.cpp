#include "viewer/view_file.h"

#include "viewer/load_file.h"

void view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel as it was.
    if (load_file(name) != 0)
        return;
    view_loaded(kind);
}
