#include "browser/slideshow.h"

#include "archive/archive_listing.h"
#include "art/art_kind.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "browser/archive_folder.h"
#include "browser/catalog.h"
#include "screen/screen.h"
#include "viewer/playback.h"

int slide_limit_seconds = default_slide_limit_seconds;

namespace {

constexpr int frames_per_second = 70;   // wait_retrace's pace

enum EntryLoad { EntryLoaded, EntryNotLoaded, EntryStopped };

// The entry's bytes into LoadBuffer, from the folder or the archive listed.
EntryLoad load_entry(int index)
{
    if (!in_archive())
        return load_file(entry_found_name(index)) == 0 ? EntryLoaded : EntryNotLoaded;
    int problem = load_archive_member(index);
    if (problem == ArchiveStopped)
        return EntryStopped;
    return problem == ArchiveWhole || problem == ArchiveDamaged ? EntryLoaded : EntryNotLoaded;
}

// The index of the next entry from `index` in `step` (1 or -1) that is
// art; -1 past either end.
int next_art(int index, int step)
{
    for (index += step; index >= 0 && index < entry_count; index += step) {
        int kind = Catalog[index].kind;
        if (is_shown_kind(kind))
            return index;
    }
    return -1;
}

}  // namespace

int run_slideshow()
{
    int played_last = -1;
    int step = 1;
    int index = next_art(-1, step);
    while (index >= 0) {
        // Files gone, unreadable or empty since the list was made, and
        // members that cannot be read, have no picture to show: the show goes
        // on with the next in the direction it goes (back past the first
        // file that plays, that file again). A damaged member plays the part
        // that was read.
        EntryLoad loaded = load_entry(index);
        if (loaded == EntryStopped)
            break;   // Esc while a member was read: the show ends, as Esc ends it
        if (loaded == EntryNotLoaded || load_length == 0) {
            index = next_art(index, step);
            if (index < 0 && step < 0) {
                index = played_last;
                step = 1;
            }
            continue;
        }
        prepare_art(static_cast<ArtKind>(Catalog[index].kind), false);
        played_last = index;
        // Bit 7 as the file asks, as the view would show it.
        set_blink(!prepared_art.ice_colours);
        int end = play_in_slideshow(prepared_art.layout, load_length, prepared_art.ice_colours,
                                    slide_limit_seconds * frames_per_second);
        set_blink(true);
        set_picture_look(false);
        if (end == SlideStop)
            break;
        step = end == SlidePrevious ? -1 : 1;
        int next = next_art(index, step);
        // Left on the first file plays it again.
        index = next < 0 && step < 0 ? index : next;
    }
    return played_last;
}
