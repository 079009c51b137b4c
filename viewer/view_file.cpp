#include "viewer/view_file.h"

#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"
#include "viewer/view.h"

int view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel,
    // which says why.
    if (int problem = load_file(name))
        return problem;
    if (load_length == 0)
        return FileEmpty;
    if (kind == TextArt)
        layout_text();
    else if (kind == AnsiArt)
        layout_ansi();
    else
        return FileFine;
    view_kind = kind;
    run_view();
    return FileFine;
}
