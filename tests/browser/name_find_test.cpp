// Finding entries by a part of their name, as the find prompt and n do.
#include <gtest/gtest.h>

#include "browser/catalog.h"
#include "browser/name_find.h"

namespace {

// A listing as a folder gives it: folders folded to capitals, files to small
// letters, the names as found beside them.
void list_names()
{
    begin_catalog();
    add_entry("..", "..", Directory);
    add_entry("ORCHARD", "Orchard", Directory);
    add_entry("big-orchard.ans", "Big-Orchard.ans", AnsiArt);
    add_entry("caf\xC3\xA9.nfo", "caf\xC3\xA9.nfo", TextArt);
    add_entry("notes.txt", "notes.txt", TextArt);
    finish_catalog();
}

TEST(NameFind, AnyCaseFromAnEntryOnRoundToTheTop)
{
    list_names();
    ASSERT_EQ(entry_count, 5);
    ASSERT_STREQ(entry_found_name(1), "Orchard");
    struct Case {
        const char *text;   // code page 437, as typed
        int start;
        int found;
        int count;
    } cases[] = {
        {"orch", 0, 1, 2},      // a folder, though folded to capitals
        {"ORCH", 2, 2, 2},      // a file, though folded to small letters
        {"orch", 3, 1, 2},      // past the last match: round to the top
        {"caf\x82", 0, 3, 1},   // é typed in code page 437 finds the UTF-8 name
        {".", 0, 0, 4},
        {"zzz", 0, -1, 0},
        {"", 0, -1, 0},
        {"notes.txt!", 0, -1, 0},   // longer than the name it starts
    };
    for (const Case &c : cases) {
        EXPECT_EQ(find_entry(c.text, c.start), c.found) << c.text;
        EXPECT_EQ(count_entries_holding(c.text), c.count) << c.text;
    }
}

}  // namespace
