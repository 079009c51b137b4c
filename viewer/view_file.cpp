#include "viewer/view_file.h"

#include "viewer/art_kind.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"
#include "viewer/view.h"

void view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel as it was.
    if (load_file(name) != 0)
        return;
    if (kind == TextArt)
        layout_text();
    else if (kind == AnsiArt)
        layout_ansi();
    else
        return;
    run_view();
}
