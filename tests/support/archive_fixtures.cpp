/*
 * Builds small archives for tests with libarchive's writers, and gives helpers to read a file's
 * bytes, write bytes to a file, and swap byte runs in place. write_archive switches the thread to
 * a C.UTF-8 locale, sets the format and any filter or encryption, then writes each member's header
 * followed by its data in 1 MiB pieces. It closes and frees the writer and restores the locale
 * before returning. A test can read an archive with file_bytes, change it with replaced and write
 * it back with write_bytes.
 */
#include "archive_fixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <fstream>
#include <sstream>

bool write_archive(const std::string &file, FixtureFormat format, const std::vector<FixtureMember> &members)
{
    // UTF-8 names are written as UTF-8 only in a UTF-8 locale.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // uselocale changes only this thread; the previous locale comes back at the end, after the
    // writer is freed.
    locale_t previous = uselocale(utf8);
    archive *writer = archive_write_new();
    // Carries the first failure forward: once false, no further member is written, but the writer
    // is still closed and freed.
    bool written = true;
    switch (format) {
    case FixtureZip:
        archive_write_set_format_zip(writer);
        break;
    case FixtureZipEncrypted:
        archive_write_set_format_zip(writer);
        // Only this format can fail before the file is opened, which then keeps the open from
        // being tried.
        written = archive_write_set_options(writer, "zip:encryption=zipcrypt") == ARCHIVE_OK &&
                  archive_write_set_passphrase(writer, "secret") == ARCHIVE_OK;
        break;
    case FixtureTarGz:
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_gzip(writer);
        break;
    case FixtureTar:
        archive_write_set_format_pax_restricted(writer);
        break;
    case FixtureSevenZip:
        archive_write_set_format_7zip(writer);
        break;
    }
    written = written && archive_write_open_filename(writer, file.c_str()) == ARCHIVE_OK;
    for (const FixtureMember &member : members) {
        if (!written)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.path.c_str());
        archive_entry_set_filetype(entry, member.folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, member.folder ? 0755 : 0644);
        // A hard-link member still takes the size of its data, so its data is expected to be
        // empty.
        archive_entry_set_size(entry, member.folder ? 0 : static_cast<la_int64_t>(member.data.size()));
        if (!member.hard_link.empty())
            archive_entry_set_hardlink(entry, member.hard_link.c_str());
        written = archive_write_header(writer, entry) == ARCHIVE_OK;
        // Large members are written in pieces, as a real writer would.
        for (size_t at = 0; written && at < member.data.size(); at += 1 << 20) {
            // The piece is the smaller of what remains and 1 MiB: a 2.5 MiB member goes out as 1
            // MiB, 1 MiB, then 0.5 MiB.
            size_t piece = member.data.size() - at < (1u << 20) ? member.data.size() - at : 1u << 20;
            // A short write counts as a failure.
            written = archive_write_data(writer, member.data.data() + at, piece) == static_cast<la_ssize_t>(piece);
        }
        archive_entry_free(entry);
    }
    // Close comes first in the expression so that it runs even after a failure; its result is
    // combined with the earlier outcome.
    written = archive_write_close(writer) == ARCHIVE_OK && written;
    archive_write_free(writer);
    uselocale(previous);
    freelocale(utf8);
    return written;
}

std::string file_bytes(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_bytes(const std::string &file, const std::string &bytes)
{
    // The temporary stream flushes and closes at the end of this statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string replaced(std::string bytes, const std::string &from, const std::string &to)
{
    // The search resumes past the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}
