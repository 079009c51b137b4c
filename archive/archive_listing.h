#pragma once
// What an archive holds: its members, read from its content with libarchive,
// or, for what libarchive cannot read (ARJ, the oldest zip methods), with
// Debian's 7-Zip run as a child. Nothing is ever extracted to disk.
#include "archive/byte_store.h"

// Listing stops after reading this much of an archive's data (a compressed
// tar must be read through to be listed) and keeps what it found.
constexpr long archive_listing_budget = 256L * 1024 * 1024;
constexpr int archive_member_limit = 1000000;     // members listed at most
constexpr int seven_zip_timeout_ms = 15000;       // one run of 7-Zip at most

// Why a listing or a member is not whole; the browser names it in a notice.
enum ArchiveProblem {
    ArchiveWhole = 0,
    ArchiveDamaged,       // damaged or truncated: what could be read is there
    ArchiveEncrypted,     // some members (or the names) need a password
    ArchiveTooLarge,      // the listing budget or the member limit was reached
    ArchiveUnreadable,    // not an archive either reader knows, or gone
    ArchiveStopped,       // the program's stop check said stop (archive/stop_check.h)
};

// The problem in a few plain words for a notice ("encrypted: needs a password").
const char *archive_problem_words(int problem);

struct ArchiveMember {
    long path_at;        // offset in `paths` of its shown path (UTF-8, '/' between folders)
    int path_length;     // bytes, at least 1
    long raw_at;         // offset in `paths` of its name as stored (zero-terminated)
    long long size;      // bytes, as the archive says
    int order;           // its place among the archive's entries, from 0
    bool folder;         // a directory entry
    bool encrypted;
};

struct ArchiveListing {
    ArchiveMember *members;
    int count;
    int capacity;
    ByteStore paths;
    int problem;          // ArchiveProblem
    bool by_seven_zip;    // listed, and so read, by 7-Zip
};

// An archive: a file by its path, or held in memory (one inside another).
struct ArchiveSource {
    const char *path;                 // null for bytes in memory
    const unsigned char *bytes;
    long length;
};

// Lists `source` into `listing` (emptied first). Returns 0 when anything
// could be read of it (maybe not all: see problem), -1 when nothing could.
// A stop asked for meanwhile returns -1 with the problem ArchiveStopped.
// Only what libarchive decodes in process is read with it, never through a
// program it would start, nor an mtree listing (which names files on disk).
int list_archive(const ArchiveSource &source, ArchiveListing &listing);
void release_listing(ArchiveListing &listing);

// Reads up to `limit` bytes of member `index` of `listing` into `data`
// (emptied first). Returns an ArchiveProblem: ArchiveWhole when it was read
// whole or up to the limit; ArchiveDamaged when only part could be (what was
// read is in `data`); ArchiveEncrypted or ArchiveUnreadable when none could;
// ArchiveStopped when a stop was asked for (what was read is in `data`).
int read_member(const ArchiveSource &source, const ArchiveListing &listing, int index, long limit,
                ByteStore &data);

// As read_member, for one member after another: an archive on disk stays
// open between calls while each member asked for lies behind the one before,
// so a compressed tar is decompressed once for them all. close_kept_archive
// closes it.
int read_member_in_order(const ArchiveSource &source, const ArchiveListing &listing, int index, long limit,
                         ByteStore &data);
void close_kept_archive();

// Adds a member to a listing: its name as stored (`raw`, `raw_length` bytes),
// size, place and kind. A name that leaves nothing to show is passed over.
// False when the listing is full or memory ran out.
bool add_member(ArchiveListing &listing, const char *raw, long raw_length, long long size, int order,
                bool folder, bool encrypted);

// The shown path of a member, not zero-terminated (see path_length).
inline const char *member_path(const ArchiveListing &listing, int index)
{
    return reinterpret_cast<const char *>(listing.paths.bytes) + listing.members[index].path_at;
}
