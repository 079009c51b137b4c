// The browser loop: draw the panel, read a key, act on it.
#include "browser/browse.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "browser/archive_folder.h"
#include "browser/archive_listing.h"
#include "browser/catalog.h"
#include "browser/list_moves.h"
#include "browser/panel.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "viewer/view_file.h"

namespace {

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
        int key = read_key() & 0xFF;
        if (key == key_escape)
            return;
        if (key != key_enter) {
            position = move_in_list(position, key, entry_count);
            continue;
        }
        if (entry_count == 0)
            continue;
        int kind = Catalog[position.selected].kind;
        if (kind == Archive) {
            enter_archive(position.selected);
            position = {0, 0};
        } else if (kind == Directory) {
            if (in_archive())
                enter_archive_folder(position.selected);
            else
                enter_directory(entry_found_name(position.selected));
            position = {0, 0};
        } else if (in_archive()) {
            // A member is viewed from memory; nothing of it is written anywhere.
            int problem = load_archive_member(position.selected);
            if (problem == ArchiveWhole || problem == ArchiveDamaged)
                view_loaded(kind);
        } else {
            view_file(entry_found_name(position.selected), kind);
        }
    }
}
