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

namespace {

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

}  // namespace

int run_slideshow()
{
    int played_last = -1;
    for (int index = 0; index < entry_count; index++) {
        int kind = Catalog[index].kind;
        if (!is_shown_kind(kind))
            continue;
        // Files gone, unreadable or empty since the list was made, and
        // members that cannot be read, have no picture to show: the show goes
        // on with the next. A damaged member plays the part that was read.
        EntryLoad loaded = load_entry(index);
        if (loaded == EntryStopped)
            break;   // Esc while a member was read: the show ends, as Esc ends it
        if (loaded == EntryNotLoaded || load_length == 0)
            continue;
        prepare_art(static_cast<ArtKind>(kind), false);
        played_last = index;
        // Bit 7 as the file asks, as the view would show it.
        set_blink(!prepared_art.ice_colours);
        bool ran_out = play_in_slideshow(prepared_art.layout, load_length, prepared_art.ice_colours);
        set_blink(true);
        set_picture_look(false);
        if (!ran_out)
            break;
    }
    return played_last;
}
