// The browser loop: draw the panel, read a key, act on it.
#include "browser/browse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "archive/archive_listing.h"
#include "art/art_kind.h"
#include "art/load_file.h"
#include "browser/archive_folder.h"
#include "browser/catalog.h"
#include "browser/list_moves.h"
#include "browser/panel.h"
#include "browser/slideshow.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "viewer/help_box.h"
#include "viewer/view_file.h"

namespace {

// The list's last row is the lowest the panel cannot do without.
constexpr int panel_rows_needed = list_first_row + list_rows;
constexpr int notice_bytes = 80;   // a notice's text, terminator included

// Changes into the listed directory `name` (as found) and lists it. A
// directory that can be entered but not listed would leave an empty panel
// with no way back, so then the one we came from is listed again. True when
// the new directory is the one listed.
bool enter_directory(const char *name)
{
    int came_from = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool entered = false;
    if (chdir(name) != 0) {
        // The directory stays as it was and is listed anew all the same.
        scan_directory();
    } else if (scan_directory() != 0 && came_from >= 0 && fchdir(came_from) == 0) {
        scan_directory();
    } else {
        entered = true;
    }
    if (came_from >= 0)
        close(came_from);
    return entered;
}

// The bar on entry `index`, the page around it as near the middle as the
// list allows.
ListPosition position_on(int index)
{
    int last_top = entry_count > list_rows ? entry_count - list_rows : 0;
    int top = index - list_rows / 2;
    if (top > last_top)
        top = last_top;
    if (top < 0)
        top = 0;
    return {top, index};
}

bool same_file(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The listed directory that is `folder`, by its identity rather than its
// name, which the way we came may not tell; -1 when none is.
int entry_of_directory(const struct stat &folder)
{
    for (int index = 0; index < entry_count; index++) {
        struct stat status;
        if (Catalog[index].kind == Directory &&
            std::strcmp(entry_found_name(index), "..") != 0 &&
            stat(entry_found_name(index), &status) == 0 && same_file(status, folder))
            return index;
    }
    return -1;
}

int entry_named(const char *found_name)
{
    for (int index = 0; index < entry_count; index++)
        if (std::strcmp(entry_found_name(index), found_name) == 0)
            return index;
    return -1;
}

// Backspace and Left: the parent folder, with the bar on the folder just
// left. At the top of the tree, or when the parent cannot be listed, the
// list stays where it was.
ListPosition go_to_parent(ListPosition position)
{
    struct stat here;
    struct stat parent;
    if (stat(".", &here) != 0 || stat("..", &parent) != 0 || same_file(here, parent))
        return position;
    if (!enter_directory("..")) {
        if (entry_count == 0)
            return {0, 0};
        return position.selected < entry_count ? position : position_on(entry_count - 1);
    }
    int index = entry_of_directory(here);
    return index < 0 ? ListPosition{0, 0} : position_on(index);
}

// Views the file and, when it cannot be shown, writes the notice saying why.
void open_file(const char *name, ArtKind kind, char *notice)
{
    notice[0] = 0;
    if (kind == RipArt) {
        std::snprintf(notice, notice_bytes, "%s", rip_notice);
        return;
    }
    if (int problem = view_file(name, kind))
        std::snprintf(notice, notice_bytes, "Cannot show this file: %s", file_problem_words(problem));
}

// Views an archive's member from memory (nothing of it is written anywhere)
// and, when it cannot be shown whole, writes the notice saying why.
void open_member(int index, ArtKind kind, char *notice)
{
    notice[0] = 0;
    if (kind == RipArt) {
        std::snprintf(notice, notice_bytes, "%s", rip_notice);
        return;
    }
    int problem = load_archive_member(index);
    if (problem == ArchiveStopped)
        return;   // Esc: back to the panel, as from the view
    if (problem != ArchiveWhole && problem != ArchiveDamaged) {
        std::snprintf(notice, notice_bytes, "Cannot show this member: %s", archive_problem_words(problem));
        return;
    }
    if (int shown = view_loaded(kind))
        std::snprintf(notice, notice_bytes, "Cannot show this member: %s", file_problem_words(shown));
    else if (problem == ArchiveDamaged)
        std::snprintf(notice, notice_bytes, "This member is damaged: only its first part was shown");
}

// Lists the archive of entry `index` as a folder; what kept it from being
// read whole goes into `notice`. The position to show: the archive's top, or
// the archive's own entry again when Esc stopped the listing.
ListPosition enter_archive_noting(int index, char *notice)
{
    int problem = enter_archive(index);
    if (problem == ArchiveStopped)
        return position_on(leave_archive_folder());
    if (problem)
        std::snprintf(notice, notice_bytes, "Archive %s", archive_problem_words(problem));
    return {0, 0};
}

}  // namespace

void browse(const char *open_first)
{
    close_archives();
    ListPosition position = {0, 0};
    // Shown over the panel's bottom row until the next key; empty when none.
    char notice[notice_bytes] = "";
    if (open_first != nullptr) {
        int index = entry_named(open_first);
        if (index >= 0)
            position = position_on(index);
        // An archive named on the command line is entered like a folder.
        if (index >= 0 && Catalog[index].kind == Archive)
            position = enter_archive_noting(index, notice);
        else
            open_file(open_first, art_kind_of_name(open_first), notice);
    }
    for (;;) {
        set_rows_needed(panel_rows_needed);
        render_panel(position.top, position.selected);
        if (notice[0] != 0)
            draw_notice(shown_rows() - 1, notice);
        std::memcpy(video_memory, PanelFrame, frame_bytes);
        // The original keys are told by their low 8 bits, the added ones by
        // the whole key value.
        int key_value = read_key();
        int key = key_value & 0xFF;
        notice[0] = 0;
        if (key == key_escape || key_value == key_value_q)
            return;
        if (key_value == key_value_s) {
            int shown_last = run_slideshow();
            if (shown_last >= 0)
                position = position_on(shown_last);
            continue;
        }
        if (key_value == key_value_f1 || key_value == key_value_question_mark) {
            show_help();
            continue;
        }
        if (key_value == key_value_backspace || key_value == key_value_left) {
            position = in_archive() ? position_on(leave_archive_folder()) : go_to_parent(position);
            continue;
        }
        if (key != key_enter && key_value != key_value_right) {
            position = move_in_list(position, key, entry_count);
            continue;
        }
        if (entry_count == 0)
            continue;
        int kind = Catalog[position.selected].kind;
        if (kind == Archive) {
            position = enter_archive_noting(position.selected, notice);
        } else if (kind == Directory) {
            if (in_archive())
                enter_archive_folder(position.selected);
            else
                enter_directory(entry_found_name(position.selected));
            position = {0, 0};
        } else if (in_archive()) {
            open_member(position.selected, static_cast<ArtKind>(kind), notice);
        } else {
            open_file(entry_found_name(position.selected), static_cast<ArtKind>(kind), notice);
        }
    }
}
