/*
 * Walks a listing as folders by scanning its members in order from a caller-held index.
 * next_folder_member trims each member's path below one folder, next_visible_file reuses it from
 * the top to keep files, and read_inner_archive turns a member into an archive held in memory.
 */
#include "archive/archive_walk.h"

#include <cstring>

#include "archive/walk_rules.h"
#include "art/load_buffer.h"

bool next_folder_member(const ArchiveListing &listing, const char *folder, long folder_length, int &at,
                        FolderMember &member)
{
    for (; at < listing.count; at++) {
        const char *path = member_path(listing, at);
        long length = listing.members[at].path_length;
        if (folder_length > 0) {
            // For folder "art" (3 bytes), "art/a.png" passes and leaves "a.png", 5 bytes; "art"
            // itself, "art/" alone and "artwork/x" fail the length, prefix or slash test.
            if (length <= folder_length + 1 || std::memcmp(path, folder, static_cast<size_t>(folder_length)) != 0 ||
                path[folder_length] != '/')
                continue;
            path += folder_length + 1;
            length -= folder_length + 1;
        }
        // Only the entry's own name counts here: what lies below it is
        // hidden or not when its folder is walked.
        if (is_hidden_name(path))
            continue;
        const char *slash = static_cast<const char *>(std::memchr(path, '/', static_cast<size_t>(length)));
        member = {at, path, static_cast<int>(length), static_cast<int>(slash ? slash - path : length),
                  slash != nullptr || listing.members[at].folder};
        // The index is stepped past the member before returning, so the next call resumes after
        // it.
        at++;
        return true;
    }
    return false;
}

bool next_visible_file(const ArchiveListing &listing, int &at, FolderMember &member)
{
    while (next_folder_member(listing, "", 0, at, member))
        if (!listing.members[member.index].folder && !has_hidden_part(member.path, member.length))
            return true;
    return false;
}

ArchiveSource read_inner_archive(const ArchiveSource &outer, const ArchiveListing &outer_listing, int member,
                                 ByteStore &bytes)
{
    read_member(outer, outer_listing, member, load_limit_bytes, bytes);
    return {nullptr, bytes.bytes, bytes.length};
}
