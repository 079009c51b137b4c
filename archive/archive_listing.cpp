// libarchive first: it reads zip, 7z, RAR, LHA and tar with every usual
// compression, in process. 7-Zip is asked only where libarchive gives up.
#include "archive/archive_listing.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "archive/member_path.h"
#include "archive/seven_zip.h"
#include "archive/stop_check.h"
#include "art/grow_array.h"

namespace {

constexpr size_t read_block_bytes = 65536;

// libarchive turns names into the current locale's characters; in a UTF-8
// locale it passes UTF-8 names through and leaves other bytes as stored,
// which member_path then reads as code page 437. Set per thread, around each
// use, whatever locale the host chose.
locale_t utf8_locale()
{
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

struct LocaleScope {
    locale_t previous;
};

LocaleScope enter_utf8()
{
    locale_t locale = utf8_locale();
    return {locale ? uselocale(locale) : static_cast<locale_t>(0)};
}

void leave_utf8(LocaleScope scope)
{
    if (scope.previous)
        uselocale(scope.previous);
}

using Support = int (*)(archive *);

// Every format libarchive has but mtree, whose entries name files on disk to
// be read as their data, and the empty file, which is no archive.
const Support formats[] = {
    archive_read_support_format_7zip, archive_read_support_format_ar,   archive_read_support_format_cab,
    archive_read_support_format_cpio, archive_read_support_format_iso9660, archive_read_support_format_lha,
    archive_read_support_format_rar,  archive_read_support_format_rar5, archive_read_support_format_tar,
    archive_read_support_format_warc, archive_read_support_format_xar,  archive_read_support_format_zip,
};

// Every filter, but each only where libarchive decodes it in process: one it
// would hand to a program from PATH (lrzip, grzip, lzop without liblzo2)
// warns so when enabled, and stays off, so that the first bytes of a file
// never choose a program to run.
const Support filters[] = {
    archive_read_support_filter_bzip2, archive_read_support_filter_compress, archive_read_support_filter_grzip,
    archive_read_support_filter_gzip,  archive_read_support_filter_lrzip,    archive_read_support_filter_lz4,
    archive_read_support_filter_lzip,  archive_read_support_filter_lzma,     archive_read_support_filter_lzop,
    archive_read_support_filter_rpm,   archive_read_support_filter_uu,       archive_read_support_filter_xz,
    archive_read_support_filter_zstd,
};
constexpr int filter_count = sizeof filters / sizeof filters[0];

// Which filters decode in process, tried once on a reader of their own.
const bool *filters_in_process()
{
    static bool in_process[filter_count];
    static bool tried;
    if (!tried) {
        for (int i = 0; i < filter_count; i++) {
            archive *probe = archive_read_new();
            in_process[i] = probe != nullptr && filters[i](probe) == ARCHIVE_OK;
            if (probe)
                archive_read_free(probe);
        }
        tried = true;
    }
    return in_process;
}

archive *open_reader(const ArchiveSource &source)
{
    archive *reader = archive_read_new();
    if (reader == nullptr)
        return nullptr;
    const bool *in_process = filters_in_process();
    for (int i = 0; i < filter_count; i++)
        if (in_process[i])
            filters[i](reader);
    for (Support format : formats)
        format(reader);
    int opened = source.path ? archive_read_open_filename(reader, source.path, read_block_bytes)
                             : archive_read_open_memory(reader, source.bytes, static_cast<size_t>(source.length));
    if (opened != ARCHIVE_OK) {
        archive_read_free(reader);
        return nullptr;
    }
    return reader;
}

bool over_budget(archive *reader)
{
    return archive_filter_bytes(reader, -1) > archive_listing_budget ||
           archive_filter_bytes(reader, 0) > archive_listing_budget;
}

enum SkipResult { Skipped, SkipOverBudget, SkipDamaged, SkipStopped };

// Goes past the data of the current entry. A compressed stream must be
// decompressed to be skipped, so it is read here, block by block, where the
// budget can stop it; otherwise libarchive seeks past it when the next
// header is asked for.
SkipResult skip_data(archive *reader)
{
    if (over_budget(reader))
        return SkipOverBudget;
    if (archive_stop_wanted())
        return SkipStopped;
    if (archive_filter_count(reader) <= 1)
        return Skipped;
    const void *block;
    size_t size;
    la_int64_t offset;
    for (;;) {
        int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return Skipped;
        if (status < ARCHIVE_WARN)
            return SkipDamaged;
        if (over_budget(reader))
            return SkipOverBudget;
        if (archive_stop_wanted())
            return SkipStopped;
    }
}

// Lists with libarchive; -1 when it could not read a single entry.
int list_with_libarchive(const ArchiveSource &source, ArchiveListing &listing)
{
    listing.problem = ArchiveUnreadable;
    archive *reader = open_reader(source);
    if (reader == nullptr)
        return -1;
    archive_entry *entry;
    int order = 0;
    int status;
    bool damaged = false;
    bool encrypted = false;
    bool cut_short = false;
    bool stopped = false;
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
        const char *name = archive_entry_pathname(entry);
        bool folder = archive_entry_filetype(entry) == AE_IFDIR;
        bool locked = archive_entry_is_encrypted(entry) != 0;
        encrypted = encrypted || locked;
        if (name == nullptr) {
            damaged = true;   // a name in no character set we can read
        } else if (!folder && archive_entry_filetype(entry) != AE_IFREG &&
                   archive_entry_filetype(entry) != 0) {
            // Links, devices and FIFOs hold no art of their own.
        } else if (archive_entry_hardlink(entry) != nullptr && archive_entry_size(entry) == 0) {
            // A tar's hard link: its file is listed, under the name it came first with.
        } else if (!add_member(listing, name, static_cast<long>(std::strlen(name)),
                               archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1,
                               order, folder, locked)) {
            cut_short = true;
            break;
        }
        order++;
        SkipResult skipped = skip_data(reader);
        cut_short = skipped == SkipOverBudget;
        damaged = damaged || skipped == SkipDamaged;
        stopped = skipped == SkipStopped;
        if (skipped != Skipped)
            break;
    }
    if (status == ARCHIVE_FATAL || status == ARCHIVE_FAILED) {
        damaged = true;
        // An archive header that is itself encrypted (7z -mhe) reads as this.
        const char *why = archive_error_string(reader);
        if (why && std::strstr(why, "ncrypt"))
            encrypted = true;
    }
    // An empty file is no archive, though libarchive reads it as one.
    damaged = damaged || archive_format(reader) == ARCHIVE_FORMAT_EMPTY;
    archive_read_free(reader);
    if (stopped) {
        listing.problem = ArchiveStopped;
        return -1;
    }
    if (order == 0 && damaged) {
        listing.problem = encrypted ? ArchiveEncrypted : ArchiveUnreadable;
        return -1;
    }
    listing.problem = cut_short ? ArchiveTooLarge : encrypted ? ArchiveEncrypted : damaged ? ArchiveDamaged
                                                                                     : ArchiveWhole;
    return 0;
}

void empty_listing(ArchiveListing &listing)
{
    listing.count = 0;
    listing.paths.length = 0;
    listing.problem = ArchiveWhole;
    listing.by_seven_zip = false;
}

// Reads the data of the current entry into `data` up to `limit`.
int read_entry_data(archive *reader, long limit, ByteStore &data)
{
    unsigned char block[read_block_bytes];
    while (data.length < limit) {
        long want = limit - data.length < static_cast<long>(sizeof block) ? limit - data.length
                                                                          : static_cast<long>(sizeof block);
        la_ssize_t got = archive_read_data(reader, block, static_cast<size_t>(want));
        if (got == 0)
            return ArchiveWhole;
        if (got < 0)
            return data.length > 0 ? ArchiveDamaged : ArchiveUnreadable;
        if (!append_bytes(data, block, got))
            return ArchiveDamaged;
        if (archive_stop_wanted())
            return ArchiveStopped;
    }
    return ArchiveWhole;
}

// An archive on disk kept open by read_member_in_order, where the next
// member wanted lies further on: a compressed tar is then decompressed once,
// not once a member, and a zip's directory read once.
struct KeptReader {
    archive *reader;            // null when none is kept
    char path[4096];
    int next_order;             // the place of the entry the next header read gives
};

KeptReader kept;

int read_with_libarchive(const ArchiveSource &source, const ArchiveMember &member, const char *raw,
                         long limit, ByteStore &data, bool keep)
{
    archive *reader = nullptr;
    int order = 0;
    bool reusable = keep && source.path && kept.reader && member.order >= kept.next_order &&
                    std::strcmp(kept.path, source.path) == 0;
    if (reusable) {
        reader = kept.reader;
        order = kept.next_order;
        kept.reader = nullptr;
    } else {
        close_kept_archive();
        reader = open_reader(source);
    }
    if (reader == nullptr)
        return ArchiveUnreadable;
    archive_entry *entry;
    int result = ArchiveUnreadable;
    int status;
    bool found = false;
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
        if (order++ < member.order)
            continue;
        // The same place holds the same name, unless the file changed since it was listed.
        const char *name = archive_entry_pathname(entry);
        if (name != nullptr && std::strcmp(name, raw) == 0)
            result = archive_entry_is_encrypted(entry) ? ArchiveEncrypted : read_entry_data(reader, limit, data);
        found = true;
        break;
    }
    size_t path_length = source.path ? std::strlen(source.path) : sizeof kept.path;
    if (keep && found && path_length < sizeof kept.path) {
        kept.reader = reader;
        std::memcpy(kept.path, source.path, path_length + 1);
        kept.next_order = order;
    } else {
        archive_read_free(reader);
    }
    return result;
}

// 7-Zip reads nothing, and says all went well, when no member has the name
// asked for (the archive changed since it was listed).
int checked_size(int result, const ArchiveMember &member, const ByteStore &data)
{
    return result == ArchiveWhole && data.length == 0 && member.size > 0 ? ArchiveUnreadable : result;
}

}  // namespace

const char *archive_problem_words(int problem)
{
    switch (problem) {
    case ArchiveDamaged: return "damaged or cut short: what could be read is listed";
    case ArchiveEncrypted: return "encrypted: needs a password";
    case ArchiveTooLarge: return "too large: listed as far as 256 MiB of its data";
    case ArchiveUnreadable: return "cannot be read";
    case ArchiveStopped: return "not read: stopped";
    default: return "";
    }
}

bool add_member(ArchiveListing &listing, const char *raw, long raw_length, long long size, int order,
                bool folder, bool encrypted)
{
    if (listing.count == archive_member_limit)
        return false;
    if (!grow_array(listing.members, listing.capacity, listing.count + 1, 256))
        return false;
    long raw_at = listing.paths.length;
    if (!append_bytes(listing.paths, raw, raw_length) || !append_bytes(listing.paths, "", 1))
        return false;
    long path_at = listing.paths.length;
    long path_length = append_member_path(listing.paths, raw, raw_length);
    if (path_length < 0)
        return false;
    if (path_length == 0 || path_length > 0x7FFFFFFF) {
        listing.paths.length = raw_at;   // nothing to show: "/", "..", an empty name
        return true;
    }
    listing.members[listing.count++] = {path_at, static_cast<int>(path_length), raw_at, size, order,
                                        folder, encrypted};
    return true;
}

int list_archive(const ArchiveSource &source, ArchiveListing &listing)
{
    empty_listing(listing);
    reset_archive_stop();
    LocaleScope scope = enter_utf8();
    int listed = list_with_libarchive(source, listing);
    leave_utf8(scope);
    if (listed == 0)
        return 0;
    // libarchive read nothing of it: ARJ, or something it does not know.
    int problem = listing.problem;
    empty_listing(listing);
    if (problem != ArchiveStopped && seven_zip_list(source, listing) == 0) {
        listing.by_seven_zip = true;
        return 0;
    }
    if (archive_stop_wanted())
        problem = ArchiveStopped;
    empty_listing(listing);
    listing.problem = problem;
    return -1;
}

void release_listing(ArchiveListing &listing)
{
    std::free(listing.members);
    release_bytes(listing.paths);
    listing = {};
}

namespace {

int read_member_kept_or_not(const ArchiveSource &source, const ArchiveListing &listing, int index, long limit,
                            ByteStore &data, bool keep)
{
    data.length = 0;
    reset_archive_stop();
    if (index < 0 || index >= listing.count)
        return ArchiveUnreadable;
    const ArchiveMember &member = listing.members[index];
    const char *raw = reinterpret_cast<const char *>(listing.paths.bytes) + member.raw_at;
    if (listing.by_seven_zip)
        return checked_size(seven_zip_read(source, raw, member.encrypted, limit, data), member, data);
    LocaleScope scope = enter_utf8();
    int result = read_with_libarchive(source, member, raw, limit, data, keep);
    leave_utf8(scope);
    if (result == ArchiveWhole || result == ArchiveEncrypted || result == ArchiveStopped)
        return result;
    // The oldest zip methods (shrink, reduce, implode), or damage that 7-Zip
    // may read past: its bytes are taken when there are more of them.
    ByteStore other = {};
    int other_result = checked_size(seven_zip_read(source, raw, member.encrypted, limit, other), member, other);
    if (other_result == ArchiveStopped) {
        release_bytes(other);
        return ArchiveStopped;
    }
    if (other.length > data.length || (other_result == ArchiveWhole && other.length == data.length)) {
        release_bytes(data);
        data = other;
        return other_result;
    }
    release_bytes(other);
    return result;
}

}  // namespace

int read_member(const ArchiveSource &source, const ArchiveListing &listing, int index, long limit,
                ByteStore &data)
{
    return read_member_kept_or_not(source, listing, index, limit, data, false);
}

int read_member_in_order(const ArchiveSource &source, const ArchiveListing &listing, int index, long limit,
                         ByteStore &data)
{
    return read_member_kept_or_not(source, listing, index, limit, data, true);
}

void close_kept_archive()
{
    if (kept.reader)
        archive_read_free(kept.reader);
    kept.reader = nullptr;
}
