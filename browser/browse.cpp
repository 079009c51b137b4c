// The browser loop: draw the panel, read a key, act on it.
#include "browser/browse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "archive/archive_listing.h"
#include "art/art_kind.h"
#include "art/error_words.h"
#include "art/load_file.h"
#include "browser/archive_folder.h"
#include "browser/catalog.h"
#include "browser/find_prompt.h"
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

// Over the panel's bottom row when it first shows, until the first key.
const char start_hint[] = "F1 help \xFA Enter open \xFA Backspace up \xFA / find \xFA s slideshow \xFA Esc quit";

// Changes into the listed directory `name` (as found) and lists it. A
// directory that can be entered but not listed would leave an empty panel
// with no way back, so then the one we came from is listed again. 0 when
// the new directory is the one listed, else the C library's error number of
// what failed.
int enter_directory(const char *name)
{
    int came_from = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    int problem = 0;
    if (chdir(name) != 0) {
        problem = errno;
        // The directory stays as it was and is listed anew all the same.
        scan_directory();
    } else if (scan_directory() != 0 && came_from >= 0) {
        problem = errno != 0 ? errno : EACCES;
        if (fchdir(came_from) == 0)
            scan_directory();
        else
            problem = 0;   // still in the new one, empty as it is
    }
    if (came_from >= 0)
        close(came_from);
    return problem;
}

ListPosition position_on(int index)
{
    return position_around(index, entry_count, listed_rows(panel_rows_now()));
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
    if (enter_directory("..") != 0) {
        if (entry_count == 0)
            return {0, 0};
        return position.selected < entry_count ? position : position_on(entry_count - 1);
    }
    int index = entry_of_directory(here);
    return index < 0 ? ListPosition{0, 0} : position_on(index);
}

// The folder listed, as the window's title.
void name_folder_shown()
{
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) != nullptr)
        set_title(folder);
}

// Views the file and, when it cannot be shown, writes the notice saying why.
void open_file(const char *name, ArtKind kind, char *notice)
{
    notice[0] = 0;
    if (kind == RipArt) {
        std::snprintf(notice, notice_bytes, "%s", rip_notice);
        return;
    }
    set_title(name);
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
    set_title(entry_found_name(index));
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
    if (notice[0] == 0)
        std::snprintf(notice, notice_bytes, "%s", start_hint);
    // The text of the last find, for n; empty when none.
    char found_text[find_text_bytes] = "";
    for (;;) {
        set_rows_needed(panel_rows_needed);
        name_folder_shown();
        // The list takes a taller terminal's rows; a shorter one since the
        // last key keeps the bar on its page.
        int listed = listed_rows(panel_rows_now());
        if (position.selected >= position.top + listed)
            position.top = position.selected - listed + 1;
        // On a terminal too short for the panel the host shows the size it
        // needs instead; a line drawn over today's bottom row would stay in
        // the middle of the list once the terminal grows.
        show_panel(position.top, position.selected, shown_rows() >= panel_rows_needed ? notice : nullptr);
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
            else
                std::snprintf(notice, notice_bytes, "No art here to play: the slideshow shows art files");
            continue;
        }
        if (key_value == key_value_slash) {
            position = run_find_prompt(position, found_text);
            continue;
        }
        if (key_value == key_value_n && found_text[0] != 0) {
            int found = find_entry(found_text, position.selected + 1);
            if (found >= 0)
                position = position_on(found);
            else
                std::snprintf(notice, notice_bytes, "No name here holds \"%s\"", found_text);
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
            position = move_in_list(position, key, entry_count, listed);
            continue;
        }
        if (entry_count == 0)
            continue;
        int kind = Catalog[position.selected].kind;
        if (kind == Archive) {
            position = enter_archive_noting(position.selected, notice);
        } else if (kind == Directory) {
            if (in_archive()) {
                enter_archive_folder(position.selected);
            } else if (int problem = enter_directory(entry_found_name(position.selected))) {
                // The folder we are in is listed anew: the bar stays on the one refused.
                std::snprintf(notice, notice_bytes, "Cannot open this folder: %s", error_words(problem));
                if (position.selected < entry_count)
                    continue;
            }
            position = {0, 0};
        } else if (in_archive()) {
            open_member(position.selected, static_cast<ArtKind>(kind), notice);
        } else {
            open_file(entry_found_name(position.selected), static_cast<ArtKind>(kind), notice);
        }
    }
}
