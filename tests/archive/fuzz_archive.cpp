// libFuzzer entry point: any bytes listed as an archive held in memory (an
// archive inside another is), its files walked as the batch export walks
// them and read as the panel and the export read them. 7-Zip is replaced by
// fuzz_seven_zip_stub.cpp: the fuzzer runs no program.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "archive/archive_listing.h"
#include "archive/archive_walk.h"

namespace {

constexpr long member_limit = 65536;   // bytes read of a member
constexpr int members_read = 8;

// A shown path: parts that are names, never empty, "." or "..", one '/' between.
void check_path(const char *path, int length)
{
    if (length < 1)
        __builtin_trap();
    int part_start = 0;
    for (int i = 0; i <= length; i++) {
        if (i < length && path[i] == '\\')
            __builtin_trap();
        if (i < length && path[i] != '/')
            continue;
        int part = i - part_start;
        if (part == 0 || (part == 1 && path[part_start] == '.') ||
            (part == 2 && path[part_start] == '.' && path[part_start + 1] == '.'))
            __builtin_trap();
        part_start = i + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ArchiveSource source = {nullptr, data, static_cast<long>(size)};
    ArchiveListing listing = {};
    int listed = list_archive(source, listing);
    if ((listed != 0 && listing.count != 0) || listing.problem < ArchiveWhole || listing.problem > ArchiveStopped)
        __builtin_trap();
    for (int i = 0; i < listing.count; i++) {
        const ArchiveMember &member = listing.members[i];
        if (member.path_at < 0 || member.path_at + member.path_length > listing.paths.length ||
            member.raw_at < 0 || member.raw_at >= listing.paths.length)
            __builtin_trap();
        check_path(member_path(listing, i), member.path_length);
    }
    FolderMember file;
    int read = 0;
    for (int at = 0; read < members_read && next_visible_file(listing, at, file); read++) {
        ByteStore bytes = {};
        int problem = (read & 1) ? read_member(source, listing, file.index, member_limit, bytes)
                                 : read_member_in_order(source, listing, file.index, member_limit, bytes);
        if (problem < ArchiveWhole || problem > ArchiveStopped || bytes.length < 0 || bytes.length > member_limit)
            __builtin_trap();
        release_bytes(bytes);
    }
    close_kept_archive();
    release_listing(listing);
    return 0;
}
