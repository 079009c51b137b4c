// The directory search on Linux: what a listing yields, on real directories.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "browser/catalog.h"
#include "browser/directory_search.h"
#include "browser/list_moves.h"
#include "browser/panel.h"
#include "screen/keys.h"
#include "scratch_directory.h"

namespace {

// Name to size of everything a listing of the current directory yields.
std::map<std::string, long long> listing()
{
    std::map<std::string, long long> found;
    FoundEntry entry;
    // The map doubles as the duplicate check: a name already present means the search yielded it
    // twice, which is reported before its size is overwritten. The loop runs while the search
    // returns 0, so a first call that fails leaves the map empty.
    for (int result = find_first(&entry); result == 0; result = find_next(&entry)) {
        EXPECT_EQ(found.count(entry.name), 0u) << "yielded twice: " << entry.name;
        found[entry.name] = entry.size;
    }
    return found;
}

void make_socket(const char *name)
{
    // Binding an AF_UNIX socket to a relative path creates a socket file in the current directory,
    // which is the scratch directory here. Closing the descriptor does not remove that file, so
    // the listing still meets it.
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copying one byte less than sun_path leaves the zeroed last byte as the terminator, so a long
    // name is cut rather than left unterminated.
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    // ASSERT in a void helper returns only from the helper; the calling test carries on.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(listener);
}

TEST(DirectorySearch, YieldsWhatADosSearchWould)
{
    ScratchDirectory scratch;
    make_file("visible.txt", 5);
    make_file("README.TXT", 7);
    make_file("empty", 0);
    make_directory("sub");
    make_file(".hidden.ans", 9);
    make_directory(".hidden_directory");
    // The FIFO, the socket and the broken link below are created only to be left out: none of them
    // appears in the expected map.
    ASSERT_EQ(mkfifo("x.ans", 0644), 0);
    make_socket("socket.nfo");
    ASSERT_EQ(symlink("visible.txt", "link.ans"), 0);
    ASSERT_EQ(symlink("sub", "linked_directory"), 0);
    ASSERT_EQ(symlink("nowhere", "broken.ans"), 0);

    // Hidden names are left out, directories count as size 0, and link.ans has the 5 bytes of
    // visible.txt, so a link is reported by its target.
    const std::map<std::string, long long> expected = {
        {".", 0},           {"..", 0},         {"visible.txt", 5},      {"README.TXT", 7},
        {"empty", 0},       {"sub", 0},        {"link.ans", 5},         {"linked_directory", 0},
    };
    EXPECT_EQ(listing(), expected);
}

TEST(DirectorySearch, TheRootHasNoParentEntry)
{
    ScratchDirectory scratch;
    // At the root "." is listed but ".." is not, and the loop below checks that every other name
    // lacks a leading dot, so hidden entries stay out there too.
    ASSERT_EQ(chdir("/"), 0);
    std::map<std::string, long long> found = listing();
    EXPECT_EQ(found.count("."), 1u);
    EXPECT_EQ(found.count(".."), 0u);
    for (const auto &entry : found)
        EXPECT_TRUE(entry.first == "." || entry.first[0] != '.') << entry.first;
}

TEST(DirectorySearch, AnEmptyDirectoryStillYieldsItsDotEntries)
{
    // So that only a directory that cannot be read yields nothing at all.
    ScratchDirectory scratch;
    make_directory("empty");
    ASSERT_EQ(chdir("empty"), 0);
    const std::map<std::string, long long> expected = {{".", 0}, {"..", 0}};
    EXPECT_EQ(listing(), expected);
}

TEST(DirectorySearch, AnUpperCaseNameOpensByTheNameAsFound)
{
    ScratchDirectory scratch;
    make_file("README.TXT", 12);
    make_directory("ART");
    scan_directory();
    // Three entries: "..", the directory and the file; "." is not catalogued.
    ASSERT_EQ(entry_count, 3);
    // The catalogue holds the file name folded to small letters and the directory name in
    // capitals, while entry_found_name gives back the name as found on disk, which fopen and chdir
    // need on a case-sensitive file system.
    EXPECT_STREQ(Catalog[2].name, "readme.txt");
    FILE *file = std::fopen(entry_found_name(2), "rb");
    EXPECT_NE(file, nullptr);
    if (file)
        std::fclose(file);
    EXPECT_STREQ(Catalog[1].name, "ART");
    EXPECT_EQ(chdir(entry_found_name(1)), 0);
}

TEST(DirectorySearch, LongNamesSharingTheirFirstTwentyBytesAreBothListedAndOpen)
{
    ScratchDirectory scratch;
    // 251 'z' plus ".txt" makes a 255-byte name. The other two names share their first 20 bytes,
    // "This_Is_A_Long_Name_".
    const std::string longest(251, 'z');
    const char *names[] = {"This_Is_A_Long_Name_Two.ans", "This_Is_A_Long_Name_One.ans"};
    for (const char *name : names)
        make_file(name, 3);
    make_file(longest + ".txt", 3);
    scan_directory();
    ASSERT_EQ(entry_count, 4);
    // Created as Two then One, they are listed One at 1 and Two at 2.
    EXPECT_STREQ(entry_found_name(1), "This_Is_A_Long_Name_One.ans");
    EXPECT_STREQ(entry_found_name(2), "This_Is_A_Long_Name_Two.ans");
    EXPECT_EQ(entry_found_name(3), longest + ".txt");
    for (int i = 1; i <= 3; i++) {
        FILE *file = std::fopen(entry_found_name(i), "rb");
        EXPECT_NE(file, nullptr) << entry_found_name(i);
        if (file)
            std::fclose(file);
        EXPECT_EQ(Catalog[i].long_name, NameCut);
    }
}

TEST(DirectorySearch, TwelveThousandFilesAreAllListedAndEndReachesTheLast)
{
    // Past the 10,000 entries the catalogue once held, through several
    // growths of its storage; the time a folder of 100,000 takes is the
    // browser benchmark's (scan_folder), kept out of the tests.
    ScratchDirectory scratch;
    const int files = 12000;
    char name[32];
    for (int i = 0; i < files; i++) {
        // 7919 is prime to the count: every number once, in scattered order.
        std::snprintf(name, sizeof name, "Art%06d.ANS", (i * 7919) % files);
        make_file(name, 1);
    }
    EXPECT_EQ(scan_directory(), 0);
    // One entry more than the files, for "..".
    ASSERT_EQ(entry_count, files + 1);
    EXPECT_STREQ(Catalog[0].name, "..");
    for (int i = 1; i < entry_count; i++) {
        std::snprintf(name, sizeof name, "Art%06d.ANS", i - 1);
        ASSERT_STREQ(entry_found_name(i), name);
        ASSERT_EQ(Catalog[i].kind, AnsiArt);
    }
    // With the default page of 15, End selects index 12000, and the bar stands on the last of the
    // 15 list rows.
    ListPosition end = move_in_list({0, 0}, key_end, entry_count);
    EXPECT_EQ(end.selected, files);
    render_panel(end.top, end.selected);
    // Each row of PanelFrame is row_bytes long, with two bytes per cell: the character at column *
    // 2, then its attribute.
    const unsigned char *bar_row = &PanelFrame[(list_first_row + end.selected - end.top) * row_bytes];
    std::string shown;
    for (int column = name_column; column < name_column + 9; column++)
        shown += static_cast<char>(bar_row[column * 2]);
    // The name is shown folded to small letters; nine columns hold the name without its extension.
    EXPECT_EQ(shown, "art011999");
    EXPECT_EQ(bar_row[name_column * 2 + 1], bar_attribute);
    // At least catalog_page_entries zeroed entries must follow the last one, since a page near the
    // end draws its blank rows from them.
    const unsigned char *tail = reinterpret_cast<const unsigned char *>(&Catalog[entry_count]);
    for (size_t i = 0; i < catalog_page_entries * sizeof(CatalogEntry); i++)
        ASSERT_EQ(tail[i], 0) << i;
}

}  // namespace
