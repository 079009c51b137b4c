#include "viewer/view_file.h"

#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"
#include "viewer/view.h"

namespace {

constexpr int kind_text_art = 0;
constexpr int kind_ansi_art = 1;

}  // namespace

void view_file(const char *name, int kind)
{
    // A file gone or unreadable since the list was made: back to the panel as it was.
    if (load_file(name) != 0)
        return;
    if (kind == kind_text_art)
        layout_text();
    else if (kind == kind_ansi_art)
        layout_ansi();
    else
        return;
    run_view();
}
