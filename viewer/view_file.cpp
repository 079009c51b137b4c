#include "viewer/view_file.h"

#include "viewer/art_kind.h"
#include "viewer/load_file.h"
#include "viewer/prepared_art.h"
#include "viewer/view.h"

void view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel as it was.
    if ((kind != TextArt && kind != AnsiArt) || load_file(name) != 0)
        return;
    prepare_art(static_cast<ArtKind>(kind), false);
    layout_prepared_art();
    run_view();
}
