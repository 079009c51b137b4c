// Apart from view_file, so that a program which brings its own view_file
// (the browser loop's tests) can still link this one.
#include "art/art_kind.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "viewer/view.h"
#include "viewer/view_file.h"

int view_loaded(ArtKind kind)
{
    if (load_length == 0)
        return FileEmpty;
    if (!is_shown_kind(kind))
        return FileFine;
    prepare_art(kind, false);
    layout_prepared_art();
    run_view();
    return FileFine;
}
