// Apart from view_file, so that a program which brings its own view_file
// (the browser loop's tests) can still link this one.
#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"
#include "viewer/view.h"
#include "viewer/view_file.h"

int view_loaded(int kind)
{
    if (load_length == 0)
        return FileEmpty;
    if (kind == TextArt)
        layout_text();
    else if (kind == AnsiArt)
        layout_ansi();
    else
        return FileFine;
    run_view();
    return FileFine;
}
