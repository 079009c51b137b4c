// The catalogue: which names are listed, as which kind, in which order, and
// how a name is kept for the panel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "browser/catalog.h"
#include "browser/shown_name.h"
#include "scratch_directory.h"

namespace {

std::vector<std::string> listed_folded_names()
{
    std::vector<std::string> names;
    for (int i = 0; i < entry_count; i++)
        names.push_back(entry_folded_name(i));
    return names;
}

// The page behind the last entry, which the panel may draw, is all zero.
bool page_behind_is_zero()
{
    // Reads catalog_page_entries whole entries byte by byte from the first slot after the list, so
    // padding between fields counts too; a single nonzero byte fails the check.
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&Catalog[entry_count]);
    for (size_t i = 0; i < catalog_page_entries * sizeof(CatalogEntry); i++)
        if (bytes[i] != 0)
            return false;
    return true;
}

// A catalogue of these entries, each added as the scan adds one.
void catalog_of(const std::vector<std::pair<std::string, int>> &entries)
{
    // Each name is passed as both the folded and the found name, so entries built here differ only
    // by that one string and their kind.
    begin_catalog();
    for (const auto &entry : entries)
        add_entry(entry.first.c_str(), entry.first.c_str(), entry.second);
    finish_catalog();
}

// One pair that name_greater must put strictly in this order; why is printed when either direction
// fails.
struct OrderCase {
    const char *smaller;
    const char *greater;
    const char *why;
};

TEST(CatalogOrder, SignedBytesWithTheTerminatorTakingPart)
{
    const OrderCase cases[] = {
        {"ZOO", "abc.txt", "capitals before small letters"},
        {"..", "1st.ans", "the dot before digits"},
        {"1st.ans", "ART", "digits before capitals"},
        {"ZOO", "_TMP", "capitals before the underscore"},
        {"_TMP", "abc.txt", "the underscore before small letters"},
        {"!x.nfo", "..", "a byte below the dot before the parent"},
        {"\x80x.txt", "..", "bytes from 80h up count as negative"},
        {"\xff", "!", "FFh is -1"},
        {"ab.txt", "abc.ans", "the dot before a letter"},
        {"abc.ans", "abc.txt", "decided at the first difference"},
        {"abc", "abcd", "a prefix is the smaller"},
        {"abc\x80", "abc", "unless the longer name goes on with a byte from 80h"},
        {"caf\xc3\xa9.ans", "cafe.ans", "UTF-8 sequences come before ASCII"},
        {"a_very_long_name_one_.ans", "a_very_long_name_one_two.ans", "whole names are compared"},
    };
    // Both directions are checked, so a pair passes only if the order is strict: greater is above
    // smaller, and smaller is not above greater.
    for (const OrderCase &c : cases) {
        EXPECT_TRUE(name_greater(c.greater, c.smaller)) << c.why;
        EXPECT_FALSE(name_greater(c.smaller, c.greater)) << c.why;
    }
    // A name is never greater than itself, which is what lets equal names keep their arrival order
    // on insertion.
    EXPECT_FALSE(name_greater("same.txt", "same.txt"));
}

TEST(CatalogOrder, FoldingTouchesOnlyAsciiLetters)
{
    // The neighbours of the letter ranges in ASCII stay: '@' 40h and '[' 5Bh around A to Z, '`'
    // 60h and '{' 7Bh around a to z; bytes 8Eh and E9h are left as they are too.
    char lower[] = "ReadMe-\x8e\xe9[]@`{}.TXT";
    lower_name(lower);
    EXPECT_STREQ(lower, "readme-\x8e\xe9[]@`{}.txt");
    char upper[] = "ReadMe-\x8e\xe9[]@`{}.TXT";
    upper_name(upper);
    EXPECT_STREQ(upper, "README-\x8e\xe9[]@`{}.TXT");
}

TEST(CatalogOrder, ArtExtensionsAnywhereInTheName)
{
    struct KindCase {
        const char *name;
        ArtKind kind;
    };
    // Case does not matter, a bare "txt" with no dot is not art, "a.an" is too short to match,
    // "a.ansx.b" counts as ANSI, and "x.ans.txt" counts as text.
    const KindCase cases[] = {
        {"readme.txt", TextArt},  {"info.nfo", TextArt},   {"logo.asc", TextArt},
        {"code.cpp", TextArt},    {"logo.ans", AnsiArt},   {"song.ansi", AnsiArt},
        {"notes.ascii", TextArt}, {"x.ans.txt", TextArt},  {"txt", NotArt},
        {"readme", NotArt},       {"a.ansx.b", AnsiArt},   {"photo.png", NotArt},
        {"LOGO.ANS", AnsiArt},    {"Info.NfO", TextArt},   {"a.an", NotArt},
        {"FILE_ID.DIZ", TextArt}, {"file_id.diz", TextArt}, {"a.di", NotArt},
    };
    for (const KindCase &c : cases)
        EXPECT_EQ(art_kind_of_name(c.name), c.kind) << c.name;
}

TEST(CatalogInsert, KeepsOrderAndLeavesOutALeadingSpace)
{
    // The name with a leading space is dropped, both ALPHA entries are kept, and ".." sorts first
    // because '.' 2Eh is below 'A' 41h.
    catalog_of({{"zeta.ans", TextArt}, {"..", Directory}, {" spaced.txt", TextArt},
                {"ALPHA", Directory}, {"beta.txt", TextArt}, {"ALPHA", Directory}});
    EXPECT_EQ(listed_folded_names(),
              (std::vector<std::string>{"..", "ALPHA", "ALPHA", "beta.txt", "zeta.ans"}));
    EXPECT_TRUE(page_behind_is_zero());
}

TEST(CatalogInsert, EqualFoldedNamesStayApartInArrivalOrder)
{
    // README.TXT and readme.txt are two files on Linux; both must open.
    begin_catalog();
    // All three fold to the same name, so only arrival order separates them; each found name must
    // come back at its own index.
    add_entry("readme.txt", "README.TXT", TextArt);
    add_entry("readme.txt", "readme.txt", TextArt);
    add_entry("readme.txt", "ReadMe.txt", TextArt);
    finish_catalog();
    ASSERT_EQ(entry_count, 3);
    EXPECT_STREQ(entry_found_name(0), "README.TXT");
    EXPECT_STREQ(entry_found_name(1), "readme.txt");
    EXPECT_STREQ(entry_found_name(2), "ReadMe.txt");
}

// What inserting each name behind its equals gives, the listing's order
// before it was sorted in one go: the result must be exactly this.
std::vector<std::string> inserted_in_order(const std::vector<std::pair<std::string, std::string>> &names)
{
    // Reference model: names starting with a space are skipped, and each other name goes in after
    // every listed name that is not greater than it. The result is the found names in that order.
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto &name : names) {
        if (name.first[0] == ' ')
            continue;
        size_t place = listed.size();
        // Walking back from the end stops at the first name that is not greater, so an equal name
        // already listed stays in front of the new one.
        while (place > 0 && name_greater(listed[place - 1].first.c_str(), name.first.c_str()))
            place--;
        // The place is converted to a signed count because iterator arithmetic takes a signed
        // difference.
        listed.insert(listed.begin() + static_cast<long>(place), name);
    }
    std::vector<std::string> found;
    for (const auto &name : listed)
        found.push_back(name.second);
    return found;
}

TEST(CatalogInsert, SortedInOneGoExactlyAsOrderedInsertionWouldList)
{
    // Names drawn from a small alphabet, so many fold alike and many are
    // equal; the found names tell the equal ones apart.
    std::vector<std::pair<std::string, std::string>> names;
    // A linear congruential step; its value shifted right by 16 picks each length, from 1 to 4,
    // and each letter. Space and 80h are in the alphabet so that leading spaces and bytes from 80h
    // up both occur.
    unsigned seed = 12345;
    const char letters[] = {'a', 'B', '.', '_', '!', '\x80', ' ', 'b'};
    for (int i = 0; i < 3000; i++) {
        std::string found;
        for (int length = 1 + static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 4; length > 0; length--)
            found += letters[((seed = seed * 1103515245 + 12345) >> 16) % 8];
        std::string folded = found;
        lower_name(folded.data());
        // The "#i" suffix makes every found name unique while many folded names still collide, so
        // the comparison shows the order among equals.
        found.append("#").append(std::to_string(i));
        names.push_back({folded, found});
    }
    // The same names go through add_entry and through inserted_in_order, so any difference shows
    // where the catalogue's order departs from insertion one at a time.
    begin_catalog();
    for (const auto &name : names)
        add_entry(name.first.c_str(), name.second.c_str(), TextArt);
    finish_catalog();
    std::vector<std::string> listed;
    for (int i = 0; i < entry_count; i++)
        listed.push_back(entry_found_name(i));
    EXPECT_EQ(listed, inserted_in_order(names));
    EXPECT_TRUE(page_behind_is_zero());
}

TEST(CatalogInsert, PastTheLimitTheNamesThatSortFirstAreKept)
{
    // More names than are listed, arriving scattered, enough that the store
    // is cut back while they arrive: the list ends up holding the names that
    // sort first, each still with its own name as found.
    const int names = catalog_entry_limit + catalog_entry_limit / 4 + 700;
    char folded[32];
    char found[32];
    begin_catalog();
    for (int i = 0; i < names; i++) {
        // The product is taken in long so it is computed wider than int; stepping by 7919 modulo
        // the count scatters the arrival order.
        int number = static_cast<int>((i * 7919L) % names);
        std::snprintf(folded, sizeof folded, "f%07d", number);
        std::snprintf(found, sizeof found, "F%07d", number);
        add_entry(folded, found, TextArt);
    }
    finish_catalog();
    // Exactly the limit is kept. Zero padding to seven digits makes byte order match number order,
    // for example f0000009 before f0000010, so the kept names must be numbers 0 up to the limit
    // minus one.
    ASSERT_EQ(entry_count, catalog_entry_limit);
    for (int i = 0; i < entry_count; i++) {
        std::snprintf(folded, sizeof folded, "f%07d", i);
        std::snprintf(found, sizeof found, "F%07d", i);
        ASSERT_STREQ(entry_folded_name(i), folded);
        ASSERT_STREQ(entry_found_name(i), found);
    }
    EXPECT_TRUE(page_behind_is_zero());
}

// long_name is NameInField, NameCut or NameApart; long_extension holds up to 3 bytes of extension
// for the panel.
struct ShownCase {
    const char *folded;
    int kind;
    const char *field;          // the 20-byte field, zero bytes behind the name
    int long_name;              // LongName
    const char *long_extension;
};

TEST(CatalogShownName, CodePage437CharactersAndTheLongNameParts)
{
    // The 20-byte field holds code page 437 cells: é (C3 A9) becomes 82h and each byte that cannot
    // be shown becomes FEh. abcdefghijklmnopq.ans is 21 bytes long, its 17-byte stem fits, so it
    // is NameApart. A 21-byte stem, or a 4-byte extension like "ansi", gives NameCut. Directories
    // get no extension. Sixteen é plus ".asc" is exactly 20 cells, so it stays NameInField.
    const ShownCase cases[] = {
        {"readme.txt", TextArt, "readme.txt", NameInField, ""},
        {"caf\xc3\xa9.ans", AnsiArt, "caf\x82.ans", NameInField, ""},
        {"\xe2\x98\xba.ans", AnsiArt, "\x01.ans", NameInField, ""},           // U+263A has a glyph
        {"\xe6\x97\xa5\xe6\x9c\xac.txt", TextArt, "\xfe\xfe.txt", NameInField, ""},
        {"\xff\xc3.txt", TextArt, "\xfe\xfe.txt", NameInField, ""},           // not UTF-8
        {"\xc0\xaf.txt", TextArt, "\xfe\xfe.txt", NameInField, ""},           // overlong
        {"\xed\xa0\x80.txt", TextArt, "\xfe\xfe\xfe.txt", NameInField, ""},   // a surrogate
        {"\xc2\x9b.ans", AnsiArt, "\xfe.ans", NameInField, ""},               // C1 control
        {"a\x1b[2J.ans", AnsiArt, "a\x1b[2J.ans", NameInField, ""},            // shown as glyphs
        {"abcdefghijklmnop.ans", AnsiArt, "abcdefghijklmnop.ans", NameInField, ""},
        {"a_very_long_file_name.ans", AnsiArt, "a_very_long_file_nam", NameCut, "ans"},
        {"a.much.longer.name.with.dots.nfo", TextArt, "a.much.longer.name.w", NameCut, "nfo"},
        {"long_name_without_any_dot", TextArt, "long_name_without_an", NameCut, ""},
        // Whole when the part before the last dot fits 20 cells and the extension 3.
        {"abcdefghijklmnopq.ans", AnsiArt, "abcdefghijklmnopq", NameApart, "ans"},
        {"abcdefghijklmnopqrst.nfo", TextArt, "abcdefghijklmnopqrst", NameApart, "nfo"},
        {"my.long.song.title.x.ans", AnsiArt, "my.long.song.title.x", NameApart, "ans"},
        {"abcdefghijklmnopqrst.", TextArt, "abcdefghijklmnopqrst", NameApart, ""},
        {"abcdefghijklmnopqrstu.nfo", TextArt, "abcdefghijklmnopqrst", NameCut, "nfo"},
        {"abcdefghijklmnopq.ansi", AnsiArt, "abcdefghijklmnopq.an", NameCut, "ans"},
        {"long_name_ending_with.ansi", AnsiArt, "long_name_ending_wit", NameCut, "ans"},
        {"A_LONG_DIRECTORY_NAME.TXT", Directory, "A_LONG_DIRECTORY_NAM", NameCut, ""},
        {"ABCDEFGHIJKLMNOPQ.ANS", Directory, "ABCDEFGHIJKLMNOPQ.AN", NameCut, ""},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.asc",
         TextArt, "\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82.asc", NameInField, ""},
    };
    for (const ShownCase &c : cases) {
        catalog_of({{c.folded, c.kind}});
        ASSERT_EQ(entry_count, 1);
        // The expected field is zero-filled and the case's bytes are copied over it, so trailing
        // zeros are compared as well. strnlen bounds both fields, since a full one need not end in
        // a zero.
        char expected[catalog_name_field] = {};
        std::memcpy(expected, c.field, strnlen(c.field, catalog_name_field));
        EXPECT_EQ(std::memcmp(Catalog[0].name, expected, catalog_name_field), 0) << c.folded;
        EXPECT_EQ(Catalog[0].long_name, c.long_name) << c.folded;
        EXPECT_EQ(std::string(Catalog[0].long_extension, strnlen(Catalog[0].long_extension, 3)),
                  c.long_extension)
            << c.folded;
    }
}

TEST(CatalogShownName, NeverReadsPastTheNameOrAControlPointInAsAGlyph)
{
    // A sequence cut short by the end of the name stops at the terminator.
    unsigned char shown[found_name_bytes];
    // E2 begins a three-byte sequence but only two bytes remain before the terminator; each
    // leftover byte becomes FEh, giving 4 cells.
    EXPECT_EQ(shown_characters("ab\xe2\x98", shown), 4);
    EXPECT_STREQ(reinterpret_cast<char *>(shown), "ab\xfe\xfe");
    EXPECT_EQ(shown_characters("\xf4\x90\x80\x80", shown), 4);   // past U+10FFFF
}

// Kinds as the scan decides them on a real directory, by name first and size
// second.
struct ScanCase {
    // bytes -1 makes a directory instead of a file; listed false means the name must not appear,
    // and then kind and folded are ignored.
    const char *found;
    int bytes;            // -1: a directory
    bool listed;
    int kind;
    const char *folded;
};

TEST(CatalogScan, KindsByNameThenSize)
{
    // The cases show the name deciding before the size. A zero-byte E.TXT is still text, while a
    // zero-byte EMPTY.DAT or nothing.zip lists with the Directory kind. A directory named OLD.TXT
    // gets TextArt. Directory and archive names fold to upper case, art names to lower case.
    const ScanCase cases[] = {
        {"README.TXT", 10, true, TextArt, "readme.txt"},
        {"LOGO.ANS", 10, true, AnsiArt, "logo.ans"},
        {"CODE.CPP", 10, true, TextArt, "code.cpp"},
        {"Info.Nfo", 10, true, TextArt, "info.nfo"},
        {"song.ansi", 10, true, AnsiArt, "song.ansi"},
        {"notes.ascii", 10, true, TextArt, "notes.ascii"},
        {"x.ans.txt", 10, true, TextArt, "x.ans.txt"},
        {"program.exe", 10, false, 0, ""},
        {"EMPTY.DAT", 0, true, Directory, "EMPTY.DAT"},
        {"E.TXT", 0, true, TextArt, "e.txt"},
        {"OLD.TXT", -1, true, TextArt, "old.txt"},
        {"music", -1, true, Directory, "MUSIC"},
        {" leading space.txt", 10, false, 0, ""},
        {" leading space dir", -1, false, 0, ""},
        {"FILE_ID.DIZ", 10, true, TextArt, "file_id.diz"},
        {"Pack.Zip", 10, true, Archive, "PACK.ZIP"},
        {"old.LZH", 10, true, Archive, "OLD.LZH"},
        {"src.tar.gz", 10, true, Archive, "SRC.TAR.GZ"},
        {"logo.ans.zip", 10, true, Archive, "LOGO.ANS.ZIP"},
        {"notes.zip.txt", 10, true, TextArt, "notes.zip.txt"},
        {"nothing.zip", 0, true, Directory, "NOTHING.ZIP"},
        {"folder.7z", -1, true, Directory, "FOLDER.7Z"},
        {"pack.zipx", 10, false, 0, ""},
        {"gz", 10, false, 0, ""},
    };
    ScratchDirectory scratch;
    for (const ScanCase &c : cases) {
        if (c.bytes < 0)
            make_directory(c.found);
        else
            make_file(c.found, c.bytes);
    }
    EXPECT_EQ(scan_directory(), 0);
    // Starts at one for ".." and counts each case found, so the last check can show that nothing
    // else was listed.
    int listed = 1;   // ".."
    for (const ScanCase &c : cases) {
        // The last match wins; found names are unique among these cases, so at most one matches.
        int at = -1;
        for (int i = 0; i < entry_count; i++)
            if (std::strcmp(entry_found_name(i), c.found) == 0)
                at = i;
        EXPECT_EQ(at >= 0, c.listed) << c.found;
        if (at < 0 || !c.listed)
            continue;
        listed++;
        EXPECT_EQ(Catalog[at].kind, c.kind) << c.found;
        EXPECT_STREQ(entry_folded_name(at), c.folded) << c.found;
    }
    EXPECT_EQ(entry_count, listed);
}

TEST(CatalogScan, OrderOfAMixedDirectory)
{
    ScratchDirectory scratch;
    make_directory("zoo");
    make_directory("art");
    make_directory("_tmp");
    for (const char *name : {"abc.txt", "1st.ans", "!bang.nfo", "ab.txt", "abc.ans"})
        make_file(name);
    scan_directory();
    // "!bang.nfo" comes before ".." because '!' 21h is below '.' 2Eh. The directories, folded to
    // upper case, sort ahead of the lower-case files, and '_' 5Fh comes after 'Z' 5Ah.
    EXPECT_EQ(listed_folded_names(),
              (std::vector<std::string>{"!bang.nfo", "..", "1st.ans", "ART", "ZOO", "_TMP",
                                        "ab.txt", "abc.ans", "abc.txt"}));
}

TEST(CatalogScan, AnEmptySubDirectoryListsItsParentOnly)
{
    ScratchDirectory scratch;
    make_file("big.ans", 3000);
    scan_directory();
    ASSERT_EQ(entry_count, 2);
    make_directory("empty");
    ASSERT_EQ(chdir("empty"), 0);
    EXPECT_EQ(scan_directory(), 0);
    ASSERT_EQ(entry_count, 1);
    // Only the parent entry is left after rescanning the empty subdirectory.
    EXPECT_STREQ(Catalog[0].name, "..");
    EXPECT_EQ(Catalog[0].kind, Directory);
    // Nothing of the directory listed before survives.
    EXPECT_TRUE(page_behind_is_zero());
}

}  // namespace
