// The browser loop: draw the panel, read a key, act on it.
#include "browser/browse.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "browser/catalog.h"
#include "browser/list_moves.h"
#include "browser/panel.h"
#include "browser/slideshow.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "viewer/view_file.h"

namespace {

constexpr int key_slideshow = 's';   // matched by its whole key value

// Changes into the listed directory `name` (as found) and lists it. A
// directory that can be entered but not listed would leave an empty panel
// with no way back, so then the one we came from is listed again.
void enter_directory(const char *name)
{
    int came_from = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (chdir(name) != 0) {
        // The directory stays as it was and is listed anew all the same.
        scan_directory();
    } else if (scan_directory() != 0 && came_from >= 0 && fchdir(came_from) == 0) {
        scan_directory();
    }
    if (came_from >= 0)
        close(came_from);
}

}  // namespace

void browse()
{
    ListPosition position = {0, 0};
    for (;;) {
        render_panel(position.top, position.selected);
        std::memcpy(video_memory, PanelFrame, frame_bytes);
        int key_value = read_key();
        int key = key_value & 0xFF;   // the panel's first keys compare the low 8 bits
        if (key_value == key_slideshow) {
            position = move_to_entry(position, run_slideshow(), entry_count);
            continue;
        }
        if (key == key_escape)
            return;
        if (key != key_enter) {
            position = move_in_list(position, key, entry_count);
            continue;
        }
        if (entry_count == 0)
            continue;
        const CatalogEntry &entry = Catalog[position.selected];
        if (entry.kind == Directory) {
            enter_directory(entry_found_name(position.selected));
            position = {0, 0};
        } else {
            view_file(entry_found_name(position.selected), entry.kind);
        }
    }
}
