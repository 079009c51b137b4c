// The archive (and the archive within it) being browsed, with the folder
// listed in it. A listing is kept while inside, so moving between its
// folders reads nothing again; a member is read only when it is opened.
#include "browser/archive_folder.h"

#include <algorithm>
#include <cstring>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"
#include "archive/stop_check.h"
#include "archive/walk_rules.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "browser/catalog.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {

// Esc typed while a slow pack is listed or a member read (7-Zip may take
// its whole time limit) stops the reading at once. The Esc is taken: it
// leaves the pack, not the panel behind it. Keys typed ahead of a quick
// read (Enter, then Esc for the view) wait for what they were typed for.
constexpr int slow_read_ms = 250;

bool escape_typed()
{
    if ((key_waiting() & 0xFF) != key_escape)
        return false;
    read_key();
    return true;
}

struct OpenArchive {
    ArchiveListing listing;
    ByteStore bytes;                 // the archive itself when it is held in memory
    char path[found_name_bytes];     // an archive on disk: its name in the current directory
    ByteStore folder;                // shown path of the folder listed, empty at the top
    int member_in_outer;             // one inside another: its member in the outer listing
};

OpenArchive levels[archive_levels];
int depth;                           // archives entered: 0 to archive_levels

// A sub-folder seen in the members: its name, and a member inside it.
struct FolderSeen {
    const char *name;
    int length;
    int member;
};

// The first level is a file in the current directory; the one inside it is in memory.
ArchiveSource source_of(const OpenArchive &level)
{
    if (&level == &levels[0])
        return {level.path, nullptr, 0};
    return {nullptr, level.bytes.bytes, level.bytes.length};
}

OpenArchive &current() { return levels[depth - 1]; }

// A name of `length` bytes, cut to a Linux name, zero-terminated in `name`.
void copy_part(char *name, const char *part, int length)
{
    int kept = length < found_name_bytes - 1 ? length : found_name_bytes - 1;
    std::memcpy(name, part, static_cast<size_t>(kept));
    name[kept] = 0;
}

void add_named(const char *part, int length, int kind, int member)
{
    char found[found_name_bytes];
    char folded[found_name_bytes];
    copy_part(found, part, length);
    std::memcpy(folded, found, sizeof folded);
    if (is_folder_kind(kind))
        upper_name(folded);
    else
        lower_name(folded);
    add_entry(folded, found, kind, member);
}

// Lists the folder shown: "..", the sub-folders its members lie in (each
// once), its art files, and at the first level its archives; hidden names
// left out, as on disk.
void list_folder()
{
    const OpenArchive &level = current();
    const ArchiveListing &listing = level.listing;
    const char *folder = reinterpret_cast<const char *>(level.folder.bytes);
    long folder_length = level.folder.length;
    FolderSeen *seen = new FolderSeen[static_cast<size_t>(listing.count) + 1];
    int seen_count = 0;
    begin_catalog();
    add_entry("..", "..", Directory);
    FolderMember member;
    for (int at = 0; next_folder_member(listing, folder, folder_length, at, member);) {
        if (member.in_sub_folder) {
            seen[seen_count++] = {member.path, member.entry_length, member.index};
            continue;
        }
        // The kind by the name as the panel keeps it: a Linux name's length.
        char name[found_name_bytes];
        copy_part(name, member.path, member.length);
        int kind = file_kind(name, listing.members[member.index].size, depth);
        if (kind != NotArt)
            add_named(member.path, member.length, kind, member.index);
    }
    // Each sub-folder once, however many members lie in it.
    std::sort(seen, seen + seen_count, [](const FolderSeen &a, const FolderSeen &b) {
        int common = std::min(a.length, b.length);
        int order = std::memcmp(a.name, b.name, static_cast<size_t>(common));
        return order != 0 ? order < 0 : a.length < b.length;
    });
    for (int i = 0; i < seen_count; i++)
        if (i == 0 || seen[i].length != seen[i - 1].length ||
            std::memcmp(seen[i].name, seen[i - 1].name, static_cast<size_t>(seen[i].length)) != 0)
            add_named(seen[i].name, seen[i].length, Directory, seen[i].member);
    delete[] seen;
    finish_catalog();
}

int entry_of_member(int member)
{
    for (int index = 0; index < entry_count; index++)
        if (Catalog[index].member == member)
            return index;
    return 0;
}

int entry_named(const char *name, int length, int kind)
{
    for (int index = 0; index < entry_count; index++) {
        const char *found = entry_found_name(index);
        if (Catalog[index].kind == kind && std::strncmp(found, name, static_cast<size_t>(length)) == 0 &&
            found[length] == 0)
            return index;
    }
    return 0;
}

void close_level(OpenArchive &level)
{
    release_listing(level.listing);
    release_bytes(level.bytes);
    release_bytes(level.folder);
    level.path[0] = 0;
}

}  // namespace

bool in_archive()
{
    return depth > 0;
}

void close_archives()
{
    while (depth > 0)
        close_level(levels[--depth]);
}

int enter_archive(int index)
{
    if (depth == archive_levels)
        return ArchiveUnreadable;
    set_archive_stop_check(escape_typed, slow_read_ms);
    OpenArchive &level = levels[depth];
    level.folder.length = 0;
    level.bytes.length = 0;
    if (depth == 0) {
        copy_part(level.path, entry_found_name(index), static_cast<int>(std::strlen(entry_found_name(index))));
    } else {
        // The inner archive is read into memory once; its members are read from there.
        OpenArchive &outer = current();
        level.member_in_outer = Catalog[index].member;
        read_inner_archive(source_of(outer), outer.listing, level.member_in_outer, level.bytes);
    }
    depth++;
    if (depth > 1 && archive_stop_wanted()) {
        level.listing.count = 0;
        level.listing.problem = ArchiveStopped;
    } else {
        list_archive(source_of(level), level.listing);
    }
    list_folder();
    return level.listing.problem;
}

int enter_archive_folder(int index)
{
    if (std::strcmp(entry_found_name(index), "..") == 0)
        return leave_archive_folder();
    OpenArchive &level = current();
    int member = Catalog[index].member;
    const char *path = member_path(level.listing, member);
    long length = level.listing.members[member].path_length;
    long start = level.folder.length > 0 ? level.folder.length + 1 : 0;
    const char *slash = start < length ? static_cast<const char *>(std::memchr(path + start, '/', static_cast<size_t>(length - start)))
                                       : nullptr;
    long end = slash ? slash - path : length;
    level.folder.length = 0;
    append_bytes(level.folder, path, end);
    list_folder();
    return 0;
}

int leave_archive_folder()
{
    if (depth == 0)
        return 0;
    OpenArchive &level = current();
    if (level.folder.length > 0) {
        const char *folder = reinterpret_cast<const char *>(level.folder.bytes);
        long start = level.folder.length;
        while (start > 0 && folder[start - 1] != '/')
            start--;
        char left[found_name_bytes];
        copy_part(left, folder + start, static_cast<int>(level.folder.length - start));
        level.folder.length = start > 0 ? start - 1 : 0;
        list_folder();
        return entry_named(left, static_cast<int>(std::strlen(left)), Directory);
    }
    char left[found_name_bytes];
    std::memcpy(left, level.path, sizeof left);
    int member = level.member_in_outer;
    close_level(level);
    depth--;
    if (depth > 0) {
        list_folder();
        return entry_of_member(member);
    }
    scan_directory();
    return entry_named(left, static_cast<int>(std::strlen(left)), Archive);
}

int load_archive_member(int index)
{
    set_archive_stop_check(escape_typed, slow_read_ms);
    OpenArchive &level = current();
    ByteStore data = {};
    // One byte past what the load buffer holds, so that loading tells the
    // member was longer and it is shown cut, as a longer file is.
    int problem = read_member(source_of(level), level.listing, Catalog[index].member,
                              static_cast<long>(load_capacity) + 1, data);
    load_memory(data.bytes, data.length);
    release_bytes(data);
    return problem;
}
