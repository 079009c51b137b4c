// Archives read as folders: listing with libarchive, the 7-Zip fallback for
// what it cannot read, member bytes, and the limits that keep a hostile or
// damaged archive from costing more than it may.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive_fixtures.h"
#include "archive/archive_listing.h"
#include "archive/child_output.h"
#include "archive/seven_zip.h"
#include "scratch_directory.h"
#include "corpus_path.h"

namespace {

// The folder of sample packs under the build's corpus directory; only the old-zip fallback test
// reads from it.
const std::string packs = std::string(QUINCE_CORPUS_DIR) + "/packs/";

// Shown path to size, for every member listed.
std::map<std::string, long long> listed(const ArchiveListing &listing)
{
    // Keyed by shown path, so two maps compare equal whatever the listing's order, and a repeated
    // path keeps only the last member's value. A folder is stored as -2, the value that
    // pack_listing gives its folder, in place of a size.
    std::map<std::string, long long> members;
    for (int i = 0; i < listing.count; i++)
        members[std::string(member_path(listing, i), listing.members[i].path_length)] =
            listing.members[i].folder ? -2 : listing.members[i].size;
    return members;
}

// "prefix<number>suffix", built without operator+ on literals, which GCC 12's
// optimiser wrongly warns about.
std::string numbered(const char *prefix, int number, const char *suffix)
{
    // 64 bytes holds every name built here, such as "zeros299" or "\x1b[1;37mrow\r\n"; snprintf
    // would cut a longer one to fit rather than write past the buffer.
    char name[64];
    std::snprintf(name, sizeof name, "%s%d%s", prefix, number, suffix);
    return name;
}

// Finds a member by its shown path, not its stored one, looking at each member in order; -1 when
// no member has that path, which is how a test shows that a member was left out.
int index_of(const ArchiveListing &listing, const std::string &path)
{
    for (int i = 0; i < listing.count; i++)
        if (std::string(member_path(listing, i), listing.members[i].path_length) == path)
            return i;
    return -1;
}

// An archive as a file, and as the same bytes held in memory, as one inside another is.
std::vector<ArchiveSource> on_disk_and_in_memory(const char *path, const std::string &bytes)
{
    // The first source has a path and no bytes, the second no path and a pointer into `bytes`, so
    // `bytes` must outlive the sources returned.
    return {{path, nullptr, 0},
            {nullptr, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<long>(bytes.size())}};
}

// Reads one member by shown path through read_member, by default with a 1 MiB limit. It passes
// read_member's result back through `problem` only when a pointer is given.
std::string member_bytes(const ArchiveSource &source, const ArchiveListing &listing, const std::string &path,
                         int *problem = nullptr, long limit = 1 << 20)
{
    ByteStore data = {};
    int result = read_member(source, listing, index_of(listing, path), limit, data);
    if (problem)
        *problem = result;
    // The bytes are copied into the string before release_bytes frees the store.
    std::string bytes(reinterpret_cast<const char *>(data.bytes), static_cast<size_t>(data.length));
    release_bytes(data);
    return bytes;
}

// One folder, nested folders, a long name, a UTF-8 name and a name holding an escape sequence,
// then names that climb with "..", start with "/" or use "\\", each of which the listing must turn
// into a shown path made only of names.
const std::vector<FixtureMember> pack_members = {
    {"PACK/", "", true},
    {"PACK/LOGO.ANS", "\x1b[1;31mlogo"},
    {"PACK/deep/er/down.asc", "down"},
    {"FILE_ID.DIZ", "a pack"},
    {"a_member_name_much_longer_than_the_panel_shows_it.nfo", "long"},
    {"d\xc3\xa9j\xc3\xa0/caf\xc3\xa9.ans", "utf"},
    {"esc\x1b[2J.ans", "escape"},
    {"../../outside.ans", "climbs"},
    {"up/../over.ans", "over"},
    {"x/y/../../twice.ans", "twice"},
    {"keep/drop/../kept.ans", "kept"},
    {"/absolute/path.txt", "absolute"},
    {"dos\\style.ans", "backslash"},
};

// Leading "../" and "/" are dropped, "\\" becomes "/", and each ".." takes away the one part
// before it. "x/y/../../twice.ans": the first ".." takes y and the second takes x, leaving
// "twice.ans". "PACK/" is shown without its slash.
const std::map<std::string, long long> pack_listing = {
    {"PACK", -2},
    {"PACK/LOGO.ANS", 11},
    {"PACK/deep/er/down.asc", 4},
    {"FILE_ID.DIZ", 6},
    {"a_member_name_much_longer_than_the_panel_shows_it.nfo", 4},
    {"d\xc3\xa9j\xc3\xa0/caf\xc3\xa9.ans", 3},
    {"esc\x1b[2J.ans", 6},
    {"outside.ans", 6},
    {"over.ans", 4},        // ".." takes back the part before it
    {"twice.ans", 5},
    {"keep/kept.ans", 4},   // and no more
    {"absolute/path.txt", 8},
    {"dos/style.ans", 9},
};

// All three formats must be listed by libarchive itself, not the 7-Zip fallback, and their members
// must read back under the cleaned paths.
TEST(ArchiveListing, ZipTarAndSevenZipListTheirMembersUnderSafePaths)
{
    ScratchDirectory scratch;
    for (FixtureFormat format : {FixtureZip, FixtureTarGz, FixtureSevenZip}) {
        ASSERT_TRUE(write_archive("pack", format, pack_members)) << format;
        ArchiveListing listing = {};
        ArchiveSource source = {"pack", nullptr, 0};
        ASSERT_EQ(list_archive(source, listing), 0) << format;
        EXPECT_EQ(listing.problem, ArchiveWhole) << format;
        EXPECT_FALSE(listing.by_seven_zip) << format;
        EXPECT_EQ(listed(listing), pack_listing) << format;
        EXPECT_EQ(member_bytes(source, listing, "PACK/deep/er/down.asc"), "down") << format;
        EXPECT_EQ(member_bytes(source, listing, "esc\x1b[2J.ans"), "escape") << format;
        EXPECT_EQ(member_bytes(source, listing, "outside.ans"), "climbs") << format;
        release_listing(listing);
    }
}

TEST(ArchiveListing, NamesThatAreNotUtf8AreCodePage437)
{
    // Python's zipfile and PKZIP store a name without the UTF-8 flag in code
    // page 437; a writer would not, so the bytes are put in afterwards.
    ScratchDirectory scratch;
    // Each placeholder name has the same length as the bytes that later replace it, e.g.
    // "caf#.ans" and "caf\x82.ans" are both 8 bytes, so nothing else in the zip moves.
    ASSERT_TRUE(write_archive("cp437.zip", FixtureZip, {{"caf#.ans", "x"}, {"\x01#@.nfo", "y"}}));
    write_bytes("cp437.zip", replaced(replaced(file_bytes("cp437.zip"), "caf#.ans", "caf\x82.ans"),
                                      "\x01#@.nfo", "\x01\x8e\xe1.nfo"));
    ArchiveListing listing = {};
    ArchiveSource source = {"cp437.zip", nullptr, 0};
    ASSERT_EQ(list_archive(source, listing), 0);
    // The byte 0x82 is shown as é and 0x8e 0xe1 as Ä ß, each as UTF-8; the control byte 0x01 stays
    // as it is.
    EXPECT_EQ(listed(listing),
              (std::map<std::string, long long>{{"caf\xc3\xa9.ans", 1}, {"\x01\xc3\x84\xc3\x9f.nfo", 1}}));
    EXPECT_EQ(member_bytes(source, listing, "caf\xc3\xa9.ans"), "x");
    release_listing(listing);
}

// The inner zip is never written out: its bytes come from reading a member of the outer tar, and
// it is then listed and read from memory.
TEST(ArchiveListing, AnArchiveInsideAnArchiveIsReadFromMemory)
{
    ScratchDirectory scratch;
    ASSERT_TRUE(write_archive("inner.zip", FixtureZip, {{"INNER/ART.ANS", "inside"}}));
    ASSERT_TRUE(write_archive("outer.tgz", FixtureTarGz, {{"packs/inner.zip", file_bytes("inner.zip")}}));
    ArchiveListing outer = {};
    ArchiveSource outer_source = {"outer.tgz", nullptr, 0};
    ASSERT_EQ(list_archive(outer_source, outer), 0);
    std::string inner_bytes = member_bytes(outer_source, outer, "packs/inner.zip");
    ASSERT_EQ(inner_bytes, file_bytes("inner.zip"));
    ArchiveListing inner = {};
    ArchiveSource inner_source = {nullptr, reinterpret_cast<const unsigned char *>(inner_bytes.data()),
                                  static_cast<long>(inner_bytes.size())};
    ASSERT_EQ(list_archive(inner_source, inner), 0);
    EXPECT_EQ(listed(inner), (std::map<std::string, long long>{{"INNER/ART.ANS", 6}}));
    EXPECT_EQ(member_bytes(inner_source, inner, "INNER/ART.ANS"), "inside");
    release_listing(inner);
    release_listing(outer);
}

TEST(ArchiveListing, MembersReadInOrderFromAKeptArchiveAreTheMembers)
{
    // Forwards, skipping some, then back to the start: a kept reader goes on
    // where it stands, and one asked for an earlier member starts again.
    ScratchDirectory scratch;
    // Each member has its own length, 3000 + i, and its own letter, so bytes that belong to a
    // neighbour cannot pass for the member asked for.
    std::vector<FixtureMember> members;
    for (int i = 0; i < 12; i++)
        members.push_back({numbered("m", i, ".ans"), std::string(3000 + i, static_cast<char>('a' + i))});
    for (FixtureFormat format : {FixtureTarGz, FixtureZip}) {
        ASSERT_TRUE(write_archive("pack", format, members));
        ArchiveListing listing = {};
        ArchiveSource source = {"pack", nullptr, 0};
        ASSERT_EQ(list_archive(source, listing), 0);
        // 0 and 1, a skip to 4 and 5, then 11; then back to 2, then 3, then 3 again, a member
        // already passed; then forward to 10.
        for (int i : {0, 1, 4, 5, 11, 2, 3, 3, 10}) {
            ByteStore data = {};
            ASSERT_EQ(read_member_in_order(source, listing, index_of(listing, members[i].path), 1 << 20, data),
                      ArchiveWhole);
            EXPECT_EQ(std::string(reinterpret_cast<char *>(data.bytes), static_cast<size_t>(data.length)),
                      members[i].data)
                << format << " " << i;
            release_bytes(data);
        }
        // The kept reader stays open between calls, so it is closed before the listing it was
        // opened for is released.
        close_kept_archive();
        release_listing(listing);
    }
}

TEST(ArchiveListing, AMemberIsReadUpToTheLimitOnly)
{
    ScratchDirectory scratch;
    // 3 MiB of one letter compresses to a small zip, which is what an archive bomb looks like.
    ASSERT_TRUE(write_archive("bomb.zip", FixtureZip, {{"big.ans", std::string(3 << 20, 'A')}}));
    ArchiveListing listing = {};
    ArchiveSource source = {"bomb.zip", nullptr, 0};
    ASSERT_EQ(list_archive(source, listing), 0);
    int problem = -1;
    // Only the first 1000 bytes come back, and the problem is still ArchiveWhole: reaching the
    // limit is not reported as damage.
    EXPECT_EQ(member_bytes(source, listing, "big.ans", &problem, 1000), std::string(1000, 'A'));
    EXPECT_EQ(problem, ArchiveWhole);
    release_listing(listing);
}

TEST(ArchiveListing, TruncatedEncryptedAndForeignArchivesListWhatTheyCanAndSaySo)
{
    ScratchDirectory scratch;
    std::vector<FixtureMember> members;
    for (int i = 0; i < 20; i++)
        members.push_back({numbered("art", i, ".ans"), std::string(2000, static_cast<char>('a' + i))});
    ASSERT_TRUE(write_archive("whole.zip", FixtureZip, members));
    std::string whole = file_bytes("whole.zip");
    // Half the bytes keep some of the 20 members whole but not all: the listing must have at least
    // one and fewer than 20, report a problem, and still read the first member in full.
    write_bytes("cut.zip", whole.substr(0, whole.size() / 2));
    ArchiveListing listing = {};
    ArchiveSource cut = {"cut.zip", nullptr, 0};
    ASSERT_EQ(list_archive(cut, listing), 0);
    EXPECT_NE(listing.problem, ArchiveWhole);
    EXPECT_GT(listing.count, 0);
    EXPECT_LT(listing.count, 20);
    EXPECT_EQ(member_bytes(cut, listing, "art0.ans"), std::string(2000, 'a'));
    release_listing(listing);

    // An encrypted member is listed with its size, but reading it gives no bytes and
    // ArchiveEncrypted.
    ASSERT_TRUE(write_archive("locked.zip", FixtureZipEncrypted, {{"secret.ans", "hidden"}}));
    ArchiveSource locked = {"locked.zip", nullptr, 0};
    ASSERT_EQ(list_archive(locked, listing), 0);
    EXPECT_EQ(listing.problem, ArchiveEncrypted);
    EXPECT_EQ(listed(listing), (std::map<std::string, long long>{{"secret.ans", 6}}));
    int problem = -1;
    EXPECT_EQ(member_bytes(locked, listing, "secret.ans", &problem), "");
    EXPECT_EQ(problem, ArchiveEncrypted);
    release_listing(listing);

    // Plain text, an empty file and the first 30 bytes of a real zip must each fail with -1, no
    // members and ArchiveUnreadable. The same listing is used again after each release_listing.
    for (const std::string &junk : {std::string("not an archive at all\n"), std::string(), whole.substr(0, 30)}) {
        write_bytes("junk.zip", junk);
        ArchiveSource source = {"junk.zip", nullptr, 0};
        EXPECT_EQ(list_archive(source, listing), -1) << junk.size();
        EXPECT_EQ(listing.count, 0);
        EXPECT_EQ(listing.problem, ArchiveUnreadable);
        release_listing(listing);
    }
    // A file that does not exist fails with -1 too.
    ArchiveSource gone = {"no-such.zip", nullptr, 0};
    EXPECT_EQ(list_archive(gone, listing), -1);
    release_listing(listing);
}

TEST(ArchiveListing, ListingStopsAfterItsBudgetOfData)
{
    // A compressed tar is read through to be listed: 300 MiB of zeros behind
    // a few hundred KiB of gzip stop the listing at the budget.
    ScratchDirectory scratch;
    std::vector<FixtureMember> members = {{"first.ans", "1"}};
    // 300 members of 1 MiB of zeros between first.ans and last.ans: listing reads the data
    // through, so the budget runs out before last.ans.
    for (int i = 0; i < 300; i++)
        members.push_back({numbered("zeros", i, ""), std::string(1 << 20, '\0')});
    members.push_back({"last.ans", "2"});
    ASSERT_TRUE(write_archive("bomb.tgz", FixtureTarGz, members));
    ArchiveListing listing = {};
    ArchiveSource source = {"bomb.tgz", nullptr, 0};
    ASSERT_EQ(list_archive(source, listing), 0);
    // Running out of budget still returns 0, with the members found so far, at most 260 of the 302
    // written, and the problem set to ArchiveTooLarge.
    EXPECT_EQ(listing.problem, ArchiveTooLarge);
    EXPECT_GE(index_of(listing, "first.ans"), 0);
    EXPECT_EQ(index_of(listing, "last.ans"), -1);
    EXPECT_LE(listing.count, 260);
    release_listing(listing);
}

// The oldest zips: shrink and implode, which libarchive lists but cannot
// read; 7-Zip reads them. CRCs as the archives record them.
TEST(ArchiveFallback, TheOldZipMethodsAreReadThroughSevenZip)
{
    SKIP_WITHOUT_CORPUS();
    ASSERT_NE(seven_zip_program(), nullptr) << "Debian's 7zip is missing";
    struct OldMember {
        const char *archive;
        const char *member;
        long size;
        unsigned long crc;
    };
    // Each member is checked against the size and CRC-32 that its archive records. crc32 from
    // zlib, started from 0, catches bytes that have the right length but were decoded wrongly.
    const OldMember cases[] = {
        {"SHRUNK.ZIP", "TEST1.XML", 76, 0x393A497A},
        {"SHRUNK.ZIP", "TEST2.XML", 81, 0xD19ABF92},
        {"imploding-4Kdict-2trees.zip", "HEADER.TXT", 818, 0x3222D8C7},
        {"imploding-8Kdict-3trees.zip", "LICENSE.TXT", 11560, 0x495FC599},
    };
    for (const OldMember &c : cases) {
        std::string path = packs + c.archive;
        ArchiveSource source = {path.c_str(), nullptr, 0};
        ArchiveListing listing = {};
        ASSERT_EQ(list_archive(source, listing), 0) << c.archive;
        int problem = -1;
        std::string bytes = member_bytes(source, listing, c.member, &problem);
        EXPECT_EQ(problem, ArchiveWhole) << c.member;
        ASSERT_EQ(static_cast<long>(bytes.size()), c.size) << c.member;
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uInt>(bytes.size())), c.crc)
            << c.member;
        release_listing(listing);
    }
}

TEST(ArchiveFallback, ArjIsListedAndReadThroughSevenZipFromDiskAndFromMemory)
{
    ASSERT_NE(seven_zip_program(), nullptr) << "Debian's 7zip is missing";
    ScratchDirectory scratch;
    make_directory("SUB");
    write_bytes("SUB/LOGO.ANS", "arj art");
    // This name starts with '-' and holds '*' and '?'; given to 7-Zip as an argument, it could be
    // taken as a switch or as a pattern.
    write_bytes("-N*ME?.NFO", "wild");
    // "./" keeps the leading '-' of the second name from being read as a switch to arj.
    ASSERT_EQ(system("arj a -r -y pack.arj SUB/LOGO.ANS ./-N*ME?.NFO >/dev/null 2>&1"), 0)
        << "Debian's arj is missing";
    std::string bytes = file_bytes("pack.arj");
    // From disk and from memory, the listing must be the same and marked as made by 7-Zip.
    for (const ArchiveSource &source : on_disk_and_in_memory("pack.arj", bytes)) {
        ArchiveListing listing = {};
        ASSERT_EQ(list_archive(source, listing), 0);
        EXPECT_TRUE(listing.by_seven_zip);
        EXPECT_EQ(listed(listing), (std::map<std::string, long long>{{"SUB/LOGO.ANS", 7}, {"-N*ME?.NFO", 4}}));
        EXPECT_EQ(member_bytes(source, listing, "SUB/LOGO.ANS"), "arj art");
        // A name with wildcard characters is that name, not a pattern.
        EXPECT_EQ(member_bytes(source, listing, "-N*ME?.NFO"), "wild");
        release_listing(listing);
    }
}

TEST(ArchiveFallback, AMemberSevenZipReadsOnlyPartOfIsDamagedWithThatPartRead)
{
    // A stored ARJ cut in half: 7-Zip gives the first half of the member and
    // fails. That half is kept, and said to be damaged, never taken for the
    // whole member.
    ASSERT_NE(seven_zip_program(), nullptr) << "Debian's 7zip is missing";
    ScratchDirectory scratch;
    std::string art;
    // Rows cycle through eight colours until the art reaches at least 20000 bytes.
    for (int i = 0; art.size() < 20000; i++)
        art += numbered("\x1b[1;3", i % 8, "mrow\r\n");
    write_bytes("LONG.ANS", art);
    // -m0 stores the member uncompressed, so the first half of the archive holds the start of the
    // art byte for byte.
    ASSERT_EQ(system("arj a -m0 -y whole.arj LONG.ANS >/dev/null 2>&1"), 0) << "Debian's arj is missing";
    std::string whole = file_bytes("whole.arj");
    std::string cut = whole.substr(0, whole.size() / 2);
    write_bytes("cut.arj", cut);
    for (const ArchiveSource &source : on_disk_and_in_memory("cut.arj", cut)) {
        ArchiveListing listing = {};
        ASSERT_EQ(list_archive(source, listing), 0);
        ASSERT_TRUE(listing.by_seven_zip);
        ASSERT_EQ(listing.count, 1);
        // The listed size is the whole member's size, though only half the data is present.
        ASSERT_EQ(listing.members[0].size, static_cast<long long>(art.size()));
        int problem = -1;
        std::string bytes = member_bytes(source, listing, "LONG.ANS", &problem);
        EXPECT_EQ(problem, ArchiveDamaged);
        EXPECT_GT(bytes.size(), 0u);
        EXPECT_LT(bytes.size(), art.size());
        // What comes back must be a start of the art, neither empty nor whole, and the problem
        // must be ArchiveDamaged.
        EXPECT_EQ(bytes, art.substr(0, bytes.size()));
        release_listing(listing);
    }
}

TEST(ChildOutput, OutputIsCutAtTheLimitAndAStuckChildIsKilledInTime)
{
    ByteStore output = {};
    const char *const echo[] = {"/bin/echo", "a; $(not run)", nullptr};
    // The second argument is passed to echo as it is, with no shell, so "$(not run)" comes back in
    // the output unexpanded.
    ChildResult result = run_child("/bin/echo", echo, -1, 1000, 5000, output);
    EXPECT_EQ(result.end, ChildExited);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(output.bytes), static_cast<size_t>(output.length)),
              "a; $(not run)\n");

    // Setting the length to 0 empties the store for the next run while keeping its memory; it is
    // released once, at the end.
    output.length = 0;
    const char *const yes[] = {"/usr/bin/yes", nullptr};
    // yes never ends by itself: the output stops at exactly the 100000-byte limit and the run ends
    // as ChildCut.
    result = run_child("/usr/bin/yes", yes, -1, 100000, 5000, output);
    EXPECT_EQ(result.end, ChildCut);
    EXPECT_EQ(output.length, 100000);

    output.length = 0;
    const char *const sleep[] = {"/bin/sleep", "30", nullptr};
    // sleep 30 under a 200 ms limit must end as ChildTimedOut.
    result = run_child("/bin/sleep", sleep, -1, 1000, 200, output);
    EXPECT_EQ(result.end, ChildTimedOut);

    const char *const missing[] = {"/nonexistent/program", nullptr};
    result = run_child("/nonexistent/program", missing, -1, 1000, 1000, output);
    // A program that cannot be started must not be taken for an exit with status 0; the end it
    // gets in its place is left open.
    EXPECT_NE(result.end == ChildExited && result.exit_status == 0, true);
    release_bytes(output);
}

}  // namespace
