// 7-Zip's technical listing (-slt) is one "Key = Value" line per field and a
// blank line between members; its extraction to standard output (-so) gives
// the member's bytes alone. An archive held in memory is handed over as an
// in-memory file (memfd), so nothing of it is written to disk either.
#include "archive/seven_zip.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "archive/child_output.h"

namespace {

constexpr long listing_output_limit = 64L * 1024 * 1024;   // bytes of 7-Zip's listing read at most
constexpr int program_path_bytes = 4096;

char found_program[program_path_bytes];
bool program_looked_for;

// The archive as 7-Zip can open it: its path, or /dev/fd/3 for bytes in
// memory, which `descriptor` then holds.
struct SevenZipInput {
    const char *path;
    int descriptor;       // -1 for a file on disk
};

SevenZipInput prepare_input(const ArchiveSource &source)
{
    if (source.path)
        return {source.path, -1};
    int descriptor = memfd_create("quince-archive", MFD_CLOEXEC);
    if (descriptor < 0)
        return {nullptr, -1};
    long written = 0;
    while (written < source.length) {
        ssize_t done = write(descriptor, source.bytes + written, static_cast<size_t>(source.length - written));
        if (done <= 0) {
            close(descriptor);
            return {nullptr, -1};
        }
        written += done;
    }
    return {"/dev/fd/3", descriptor};
}

void finish_input(SevenZipInput input)
{
    if (input.descriptor >= 0)
        close(input.descriptor);
}

// The value of a "Key = Value" line, or null when the line is another key's.
const char *value_of(const char *line, long length, const char *key, long &value_length)
{
    size_t key_length = std::strlen(key);
    if (static_cast<size_t>(length) < key_length + 3 || std::memcmp(line, key, key_length) != 0 ||
        std::memcmp(line + key_length, " = ", 3) != 0)
        return nullptr;
    value_length = length - static_cast<long>(key_length) - 3;
    return line + key_length + 3;
}

struct PendingMember {
    const char *name;     // null until a Path line came
    long name_length;
    long long size;
    bool folder;
    bool encrypted;
};

bool add_pending(ArchiveListing &listing, PendingMember &pending, int &order)
{
    bool added = true;
    if (pending.name)
        added = add_member(listing, pending.name, pending.name_length, pending.size, order++,
                           pending.folder, pending.encrypted);
    pending = {nullptr, 0, -1, false, false};
    return added;
}

// Reads the members from the listing's text, after the line of dashes that
// ends the archive's own fields.
int parse_listing(const ByteStore &text, ArchiveListing &listing)
{
    const char *at = reinterpret_cast<const char *>(text.bytes);
    const char *end = at + text.length;
    bool in_members = false;
    PendingMember pending = {nullptr, 0, -1, false, false};
    int order = 0;
    while (at < end) {
        const char *line_end = static_cast<const char *>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (line_end == nullptr)
            line_end = end;   // a listing cut short: its last line may be whole or not
        long length = line_end - at;
        long value_length = 0;
        const char *value;
        if (!in_members) {
            in_members = length == 10 && std::memcmp(at, "----------", 10) == 0;
        } else if ((value = value_of(at, length, "Path", value_length)) != nullptr) {
            if (!add_pending(listing, pending, order))
                return -1;
            pending.name = value;
            pending.name_length = value_length;
        } else if ((value = value_of(at, length, "Size", value_length)) != nullptr) {
            pending.size = value_length > 0 ? std::strtoll(value, nullptr, 10) : -1;
        } else if ((value = value_of(at, length, "Folder", value_length)) != nullptr) {
            pending.folder = value_length == 1 && value[0] == '+';
        } else if ((value = value_of(at, length, "Attributes", value_length)) != nullptr) {
            pending.folder = pending.folder || (value_length > 0 && value[0] == 'D');
        } else if ((value = value_of(at, length, "Encrypted", value_length)) != nullptr) {
            pending.encrypted = value_length == 1 && value[0] == '+';
        }
        at = line_end + 1;
    }
    if (!add_pending(listing, pending, order))
        return -1;
    return in_members ? 0 : -1;
}

}  // namespace

const char *seven_zip_program()
{
    if (program_looked_for)
        return found_program[0] ? found_program : nullptr;
    program_looked_for = true;
    const char *path = getenv("PATH");
    // Where Debian puts it, also when PATH leaves those folders out.
    std::string folders = std::string(path ? path : "") + ":/usr/bin:/bin";
    for (const char *name : {"7zz", "7z"}) {
        for (size_t at = 0; at < folders.size();) {
            size_t colon = folders.find(':', at);
            if (colon == std::string::npos)
                colon = folders.size();
            std::string candidate = folders.substr(at, colon - at) + "/" + name;
            at = colon + 1;
            // Only absolute folders: a relative one would depend on where the browser stands.
            if (candidate[0] == '/' && candidate.size() < sizeof found_program &&
                access(candidate.c_str(), X_OK) == 0) {
                std::memcpy(found_program, candidate.c_str(), candidate.size() + 1);
                return found_program;
            }
        }
    }
    found_program[0] = 0;
    return nullptr;
}

int seven_zip_list(const ArchiveSource &source, ArchiveListing &listing)
{
    const char *program = seven_zip_program();
    if (program == nullptr)
        return -1;
    SevenZipInput input = prepare_input(source);
    if (input.path == nullptr)
        return -1;
    // -p with no password: an encrypted archive fails instead of asking.
    const char *const arguments[] = {program, "l", "-slt", "-sccUTF-8", "-p", "--", input.path, nullptr};
    ByteStore text = {};
    ChildResult result = run_child(program, arguments, input.descriptor, listing_output_limit,
                                   seven_zip_timeout_ms, text);
    finish_input(input);
    int parsed = result.end == ChildNotRun || result.end == ChildStopped ? -1 : parse_listing(text, listing);
    release_bytes(text);
    if (parsed != 0 || (listing.count == 0 && !(result.end == ChildExited && result.exit_status == 0)))
        return -1;
    if (result.end == ChildCut)
        listing.problem = ArchiveTooLarge;
    else if (result.end != ChildExited || result.exit_status != 0)
        listing.problem = ArchiveDamaged;
    for (int i = 0; i < listing.count && listing.problem == ArchiveWhole; i++)
        if (listing.members[i].encrypted)
            listing.problem = ArchiveEncrypted;
    return 0;
}

int seven_zip_read(const ArchiveSource &source, const char *raw_name, bool encrypted, long limit,
                   ByteStore &data)
{
    data.length = 0;
    const char *program = seven_zip_program();
    if (program == nullptr)
        return ArchiveUnreadable;
    SevenZipInput input = prepare_input(source);
    if (input.path == nullptr)
        return ArchiveUnreadable;
    // -spd: the name is a name, never a wildcard pattern; after "--" nothing is a switch.
    const char *const arguments[] = {program, "e", "-so", "-spd", "-sccUTF-8", "-p", "--",
                                     input.path, raw_name, nullptr};
    ChildResult result = run_child(program, arguments, input.descriptor, limit, seven_zip_timeout_ms, data);
    finish_input(input);
    if (result.end == ChildStopped)
        return ArchiveStopped;
    if (result.end == ChildCut || (result.end == ChildExited && result.exit_status == 0))
        return ArchiveWhole;
    if (data.length > 0)
        return ArchiveDamaged;
    return encrypted ? ArchiveEncrypted : ArchiveUnreadable;
}
