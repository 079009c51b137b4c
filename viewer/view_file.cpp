#include "viewer/view_file.h"

#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/load_file.h"
#include "viewer/prepared_art.h"
#include "viewer/view.h"

int view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel,
    // which says why.
    if (int problem = load_file(name))
        return problem;
    if (load_length == 0)
        return FileEmpty;
    if (kind != TextArt && kind != AnsiArt)
        return FileFine;
    prepare_art(static_cast<ArtKind>(kind), false);
    layout_prepared_art();
    run_view();
    return FileFine;
}
