// The browser loop on the test host: scripted keys, and the panel as each
// frame put it on the screen. This program has its own view_file, so a test
// sees which file the loop opens.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/run.h"
#include "browser/browse.h"
#include "browser/catalog.h"
#include "browser/panel.h"
#include "screen/keys.h"
#include "screen/test_host/test_host.h"
#include "scratch_directory.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "viewer/view_file.h"
#include "archive_fixtures.h"
#include "archive/archive_listing.h"
#include "browser/archive_folder.h"

namespace {

struct FileViewed {
    std::string name;     // the file's name, or an archive member's bytes
    int kind;
    bool opened;
};

std::vector<FileViewed> files_viewed;

}  // namespace

int view_file(const char *name, ArtKind kind)
{
    FILE *file = std::fopen(name, "rb");
    files_viewed.push_back({name, kind, file != nullptr});
    if (!file)
        return FileGone;
    std::fclose(file);
    return FileFine;
}

// A member of an archive, loaded from memory.
int view_loaded(ArtKind kind)
{
    files_viewed.push_back({std::string(reinterpret_cast<const char *>(LoadBuffer),
                                        static_cast<size_t>(load_length)),
                            kind, true});
    return load_length == 0 ? FileEmpty : FileFine;
}

namespace {

// Runs the loop from the start of a fresh screen on the catalogue of the
// current directory, with these keystrokes, on a host showing `shown_rows`.
void browse_with(const std::vector<int> &keystrokes, const char *open_first = nullptr,
                 int shown_rows = screen_rows)
{
    files_viewed.clear();
    test_host_reset();
    test_host_set_shown_rows(shown_rows);
    for (int keystroke : keystrokes)
        test_host_add_keystroke(keystroke);
    clear_list_area();
    set_video_mode(text_mode);
    map_video_memory();
    browse(open_first);
}

// Row `row` of a recorded frame as text, a zero character as a space.
std::string screen_text(int frame_index, int row)
{
    std::string text;
    const RecordedFrame *frame = test_host_frame(frame_index);
    for (int column = 0; frame && column < screen_columns; column++) {
        unsigned char c = frame->memory[row * row_bytes + column * 2];
        text += c == 0 ? ' ' : static_cast<char>(c);
    }
    return text;
}

bool same_frames(int a, int b)
{
    return std::memcmp(test_host_frame(a)->memory, test_host_frame(b)->memory, frame_bytes) == 0;
}

// What one recorded frame shows of the list.
struct ShownList {
    std::string rows[15];   // columns 5 to 27, a zero character as a space
    int bar_row;            // list row under the bar, -1 if none
};

ShownList shown_list(int frame_index)
{
    ShownList shown = {};
    shown.bar_row = -1;
    const RecordedFrame *frame = test_host_frame(frame_index);
    if (!frame)
        return shown;
    for (int p = 0; p < 15; p++) {
        const unsigned char *row = &frame->memory[(6 + p) * row_bytes];
        for (int column = 5; column <= 27; column++)
            shown.rows[p] += row[column * 2] == 0 ? ' ' : static_cast<char>(row[column * 2]);
        while (!shown.rows[p].empty() && shown.rows[p].back() == ' ')
            shown.rows[p].pop_back();
        if (row[5 * 2 + 1] == 0x70)
            shown.bar_row = p;
    }
    return shown;
}

std::string current_directory()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

// A list row as shown_list gives it: the name column, then the extension's.
std::string row_of(const std::string &name, const std::string &extension)
{
    std::string row = name + std::string(20 - name.size(), ' ') + extension;
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

std::string file_row(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "f%02d", number);
    return row_of(name, "txt");
}

TEST(BrowseLoop, KeysMoveTheBarAndThePage)
{
    // ".." and f00.txt to f39.txt: 41 entries.
    ScratchDirectory scratch;
    char name[32];
    for (int i = 0; i < 40; i++) {
        std::snprintf(name, sizeof name, "f%02d.txt", i);
        make_file(name);
    }
    scan_directory();
    ASSERT_EQ(entry_count, 41);
    browse_with({keystroke_down, keystroke_page_down, keystroke_end, keystroke_up, keystroke_home,
                 'O', 'h', 0x4F00, keystroke_for_character('H'), keystroke_escape});

    struct Expected {
        int top;
        int selected;
    };
    // Before each key: where the keys before it have left the list.
    const Expected expected[] = {{0, 0},   {0, 1},   {15, 16}, {26, 40}, {26, 39},
                                 {0, 0},   {26, 40}, {26, 40}, {26, 40}, {26, 39}};
    ASSERT_EQ(test_host_frame_count(), 10) << "one frame before each key, none after Esc";
    for (int f = 0; f < 10; f++) {
        ShownList shown = shown_list(f);
        int top = expected[f].top;
        EXPECT_EQ(shown.rows[0], top == 0 ? row_of("..", "<D>") : file_row(top - 1)) << f;
        for (int p = 1; p < 15; p++)
            EXPECT_EQ(shown.rows[p], top + p <= 40 ? file_row(top + p - 1) : "") << f << " " << p;
        EXPECT_EQ(shown.bar_row, expected[f].selected - top) << f;
    }
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, EnterIntoADirectoryAndBackStartsEachListAtTheTop)
{
    ScratchDirectory scratch;
    char name[32];
    for (int i = 0; i < 30; i++) {
        std::snprintf(name, sizeof name, "d%02d", i);
        make_directory(name);
    }
    make_file("d14/inner.ans", 10);
    scan_directory();
    // Page Down puts the bar on D14; Enter goes in, Down, then Up and Enter on ".." back.
    browse_with({keystroke_page_down, keystroke_enter, keystroke_down, keystroke_up,
                 keystroke_enter, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 6);
    ShownList before = shown_list(1);
    EXPECT_EQ(before.rows[before.bar_row], row_of("D14", "<D>"));

    ShownList inside = shown_list(2);
    EXPECT_EQ(inside.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(inside.rows[1], row_of("inner", "ans"));
    EXPECT_EQ(inside.rows[2], "");
    EXPECT_EQ(inside.bar_row, 0);
    EXPECT_EQ(shown_list(3).bar_row, 1);

    ShownList back = shown_list(5);
    EXPECT_EQ(back.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(back.rows[1], row_of("D00", "<D>"));
    EXPECT_EQ(back.bar_row, 0);
    EXPECT_EQ(current_directory(), scratch.path());
}

TEST(BrowseLoop, EnterOpensArtByTheNameAsFoundAndComesBackToTheSamePlace)
{
    ScratchDirectory scratch;
    make_file("README.TXT", 20);
    make_file("Logo.Ans", 20);
    scan_directory();
    // ".." logo.ans readme.txt. An extended key with scan code 0Dh is Enter
    // too, one with 1Bh is Esc.
    browse_with({keystroke_down, keystroke_enter, keystroke_down, 0x0D00, 0x1B00});
    ASSERT_EQ(files_viewed.size(), 2u);
    EXPECT_EQ(files_viewed[0].name, "Logo.Ans");
    EXPECT_EQ(files_viewed[0].kind, AnsiArt);
    EXPECT_EQ(files_viewed[1].name, "README.TXT");
    EXPECT_EQ(files_viewed[1].kind, TextArt);
    EXPECT_TRUE(files_viewed[0].opened && files_viewed[1].opened);
    // The panel after viewing is the panel before it, byte for byte.
    ASSERT_EQ(test_host_frame_count(), 5);
    EXPECT_EQ(std::memcmp(test_host_frame(1)->memory, test_host_frame(2)->memory, frame_bytes), 0);
    EXPECT_EQ(std::memcmp(test_host_frame(3)->memory, test_host_frame(4)->memory, frame_bytes), 0);
    EXPECT_EQ(test_host_keystrokes_left(), 0);
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, AnEmptyCatalogTakesEveryKeyWithoutMoving)
{
    ScratchDirectory scratch;
    begin_catalog();
    finish_catalog();
    browse_with({keystroke_end, keystroke_page_down, keystroke_down, keystroke_up,
                 keystroke_page_up, keystroke_home, keystroke_enter, 'Q', keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 9);
    for (int f = 0; f < 9; f++) {
        ShownList shown = shown_list(f);
        EXPECT_EQ(shown.bar_row, 0) << f;
        for (const std::string &row : shown.rows)
            EXPECT_EQ(row, "") << f;
    }
    EXPECT_TRUE(files_viewed.empty());
    EXPECT_EQ(current_directory(), scratch.path());
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, BackspaceAndLeftGoUpWithTheBarOnTheFolderLeft)
{
    // "..", then D00 to D29: 31 entries.
    ScratchDirectory scratch;
    char name[32];
    for (int i = 0; i < 30; i++) {
        std::snprintf(name, sizeof name, "d%02d", i);
        make_directory(name);
    }
    scan_directory();
    // End and Enter into D29, Backspace; Home, six Downs, Right into D05, Left.
    browse_with({keystroke_end, keystroke_enter, 0x0E08, keystroke_home, keystroke_down,
                 keystroke_down, keystroke_down, keystroke_down, keystroke_down, keystroke_down,
                 keystroke_right, keystroke_left, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 13);
    EXPECT_EQ(shown_list(2).rows[1], "");   // inside D29, which is empty
    ShownList back = shown_list(3);
    // The last full page, the bar on D29.
    EXPECT_EQ(back.rows[0], row_of("D15", "<D>"));
    EXPECT_EQ(back.bar_row, 14);
    EXPECT_EQ(back.rows[back.bar_row], row_of("D29", "<D>"));
    ShownList left = shown_list(12);
    EXPECT_EQ(left.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(left.rows[left.bar_row], row_of("D05", "<D>"));
    EXPECT_EQ(current_directory(), scratch.path());
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, BackspaceAtTheTopOfTheTreeDoesNothing)
{
    ScratchDirectory scratch;
    ASSERT_EQ(chdir("/"), 0);
    scan_directory();
    browse_with({keystroke_down, 0x0E08, keystroke_left, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 4);
    EXPECT_TRUE(same_frames(1, 2));
    EXPECT_TRUE(same_frames(1, 3));
    EXPECT_EQ(current_directory(), "/");
}

TEST(BrowseLoop, TheAddedKeysAreMatchedByTheirWholeValue)
{
    // K, M and ';' share the low 8 bits of Left, Right and F1 and do nothing;
    // Backspace, Right and q need no low-8-bit twin; Esc and Q keep their rules.
    ScratchDirectory scratch;
    make_directory("inner");
    make_file("inner/art.ans");
    ASSERT_EQ(chdir("inner"), 0);
    scan_directory();
    browse_with({keystroke_down, 'K', 'M', ';', 0x4B00 + 'K', 'q'});
    ASSERT_EQ(test_host_frame_count(), 6);
    for (int f = 2; f < 6; f++)
        EXPECT_TRUE(same_frames(1, f)) << f;
    EXPECT_TRUE(files_viewed.empty());
    EXPECT_EQ(current_directory(), scratch.path() + "/inner");
    EXPECT_EQ(test_host_unscripted_reads(), 0);
    EXPECT_EQ(test_host_rows_needed(), 21);
}

TEST(BrowseLoop, F1AndQuestionMarkShowTheHelpUntilAKeyThatDoesNothingElse)
{
    ScratchDirectory scratch;
    make_file("a.ans");
    make_file("b.ans");
    scan_directory();
    browse_with({keystroke_f1, 'x', '?', keystroke_down, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 5);
    auto shows_help = [](int f) {
        for (int row = 0; row < screen_rows; row++)
            if (screen_text(f, row).find("quince keys") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(shows_help(0));
    EXPECT_TRUE(shows_help(1));
    // The first key took the start hint away, and nothing else.
    EXPECT_NE(screen_text(0, screen_rows - 1).find("F1 help"), std::string::npos);
    EXPECT_EQ(screen_text(2, screen_rows - 1).find("F1 help"), std::string::npos);
    EXPECT_EQ(screen_text(0, list_first_row), screen_text(2, list_first_row));
    EXPECT_TRUE(shows_help(3));
    EXPECT_TRUE(same_frames(2, 4));   // the Down that closed it moved nothing
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, AFileThatCannotBeShownLeavesANoticeUntilTheNextKey)
{
    for (int shown_rows : {25, 22}) {
        SCOPED_TRACE(shown_rows);
        ScratchDirectory scratch;
        make_file("a.ans");
        make_file("b.ans");
        make_file("c.ans");
        scan_directory();
        ASSERT_EQ(std::remove("b.ans"), 0);
        browse_with({keystroke_down, keystroke_down, keystroke_enter, keystroke_up, keystroke_escape},
                    nullptr, shown_rows);
        ASSERT_EQ(test_host_frame_count(), 5);
        ASSERT_EQ(files_viewed.size(), 1u);
        int bottom = shown_rows - 1;
        // Frame 3 is the panel of frame 2 with the notice over its last shown row.
        std::string notice = "     Cannot show this file: file gone";
        EXPECT_EQ(screen_text(3, bottom), notice + std::string(80 - notice.size(), ' '));
        for (int column = 0; column < screen_columns; column++)
            EXPECT_EQ(test_host_frame(3)->memory[bottom * row_bytes + column * 2 + 1], 0x70);
        for (int row = 0; row < screen_rows; row++) {
            if (row != bottom) {
                EXPECT_EQ(screen_text(3, row), screen_text(2, row)) << row;
            }
        }
        EXPECT_EQ(screen_text(4, bottom), screen_text(2, bottom));
        EXPECT_EQ(shown_list(4).bar_row, 1);
    }
}

TEST(BrowseLoop, AFileToOpenFirstIsShownAndTheBarStandsOnIt)
{
    ScratchDirectory scratch;
    char name[32];
    for (int i = 0; i < 40; i++) {
        std::snprintf(name, sizeof name, "f%02d.txt", i);
        make_file(name);
    }
    scan_directory();
    browse_with({keystroke_escape}, "f30.txt");
    ASSERT_EQ(files_viewed.size(), 1u);
    EXPECT_EQ(files_viewed[0].name, "f30.txt");
    EXPECT_EQ(files_viewed[0].kind, TextArt);
    // The page as near the bar's middle as the list allows.
    ShownList shown = shown_list(0);
    EXPECT_EQ(shown.rows[0], file_row(23));
    EXPECT_EQ(shown.rows[shown.bar_row], file_row(30));
}

// Exit codes of the unreadable-directory run, for the report of a child process.
enum LockedOutcome { WentBack = 0, ListChanged = 1, StayedInside = 2, NoPrivilegeDrop = 3 };

int enter_a_directory_that_cannot_be_listed(const std::string &home)
{
    scan_directory();
    browse_with({keystroke_down, keystroke_enter, keystroke_escape});
    ShownList before = shown_list(1);
    ShownList after = shown_list(2);
    // The bar stays on the folder refused, and a notice says why.
    if (before.rows[1] != row_of("LOCKED", "<D>") || after.bar_row != 1 ||
        screen_text(2, screen_rows - 1).find("Cannot open this folder: permission denied") == std::string::npos)
        return ListChanged;
    for (int p = 0; p < 15; p++)
        if (after.rows[p] != before.rows[p])
            return ListChanged;
    return current_directory() == home ? WentBack : StayedInside;
}

TEST(BrowseLoop, ADirectoryThatCannotBeListedLeadsBackToWhereWeCameFrom)
{
    ScratchDirectory scratch;
    make_directory("locked");
    make_file("locked/secret.ans", 10);
    make_file("open.txt", 10);
    // Search rights only: it can be entered, not listed.
    ASSERT_EQ(chmod("locked", 0311), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(enter_a_directory_that_cannot_be_listed(scratch.path()), WentBack);
        chmod("locked", 0755);
        return;
    }
    // Permission bits do not stop root: an unprivileged child runs the loop.
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    std::string home = scratch.path();
    EXPECT_EXIT(
        {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                std::_Exit(NoPrivilegeDrop);
            std::_Exit(enter_a_directory_that_cannot_be_listed(home));
        },
        testing::ExitedWithCode(WentBack), "");
}

// The run builds the catalogue while the screen is still untouched.
int entries_at_first_mode_set;
std::string second_entry_at_first_mode_set;

void look_at_catalog_on_first_mode_set()
{
    if (entries_at_first_mode_set >= 0)
        return;
    entries_at_first_mode_set = entry_count;
    second_entry_at_first_mode_set = Catalog[1].name;
}

// A pack as art is published: folders, a description, a name with ESC in
// it, a file that is not art, and a pack inside the pack.
void make_pack(const std::string &name)
{
    ASSERT_TRUE(write_archive("inner.tmp", FixtureZip, {{"IN.ANS", "inside"}}));
    ASSERT_TRUE(write_archive(name, FixtureZip,
                              {{"ART/LOGO.ANS", "logo"},
                               {"ART/SUB/deep.txt", "deep"},
                               {"FILE_ID.DIZ", "a pack"},
                               {"esc\x1b.ans", "escape"},
                               {"setup.exe", "MZ"},
                               {".hidden.ans", "never listed"},
                               {".git/x.ans", "nor this"},
                               {"inner.zip", file_bytes("inner.tmp")}}));
    std::remove("inner.tmp");
}

TEST(BrowseLoop, AnArchiveIsBrowsedAsAFolderAndItsMembersViewedFromMemory)
{
    ScratchDirectory scratch;
    make_pack("Pack.Zip");
    make_file("other.txt", 5);
    scan_directory();
    // ".." PACK.ZIP other.txt; inside: ".." ART INNER.ZIP esc<ESC>.ans file_id.diz.
    browse_with({keystroke_down, keystroke_enter,                       // into the pack
                 keystroke_down, keystroke_down, keystroke_down, keystroke_enter,   // esc.ans
                 keystroke_down, keystroke_enter,                        // file_id.diz
                 keystroke_home, keystroke_down, keystroke_enter,        // ART
                 keystroke_down, keystroke_enter,                        // ART/SUB
                 keystroke_down, keystroke_enter,                        // deep.txt
                 keystroke_up, keystroke_enter,                          // ".." to ART
                 keystroke_enter,                                        // ".." to the top
                 keystroke_down, keystroke_down, keystroke_enter,        // INNER.ZIP
                 keystroke_down, keystroke_enter,                        // in.ans
                 keystroke_up, keystroke_enter,                          // ".." to the pack
                 keystroke_enter,                                        // ".." out of it
                 keystroke_escape});
    ShownList top = shown_list(2);
    EXPECT_EQ(top.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(top.rows[1], row_of("ART", "<D>"));
    EXPECT_EQ(top.rows[2], row_of("INNER.ZIP", "<D>"));
    EXPECT_EQ(top.rows[3], row_of("esc\x1b", "ans"));
    EXPECT_EQ(top.rows[4], row_of("file_id", "diz"));
    EXPECT_EQ(top.rows[5], "");
    ShownList art = shown_list(11);
    EXPECT_EQ(art.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(art.rows[1], row_of("SUB", "<D>"));
    EXPECT_EQ(art.rows[2], row_of("logo", "ans"));
    ShownList sub = shown_list(13);
    EXPECT_EQ(sub.rows[1], row_of("deep", "txt"));
    EXPECT_EQ(sub.rows[2], "");
    ShownList inner = shown_list(21);
    EXPECT_EQ(inner.rows[0], row_of("..", "<D>"));
    EXPECT_EQ(inner.rows[1], row_of("in", "ans"));
    EXPECT_EQ(inner.rows[2], "");
    EXPECT_EQ(shown_list(25).rows[2], row_of("INNER.ZIP", "<D>"));
    ShownList out = shown_list(26);
    EXPECT_EQ(out.rows[1], row_of("PACK.ZIP", "<D>"));
    EXPECT_EQ(out.rows[2], row_of("other", "txt"));

    ASSERT_EQ(files_viewed.size(), 4u);
    EXPECT_EQ(files_viewed[0].name, "escape");
    EXPECT_EQ(files_viewed[0].kind, AnsiArt);
    EXPECT_EQ(files_viewed[1].name, "a pack");
    EXPECT_EQ(files_viewed[1].kind, TextArt);
    EXPECT_EQ(files_viewed[2].name, "deep");
    EXPECT_EQ(files_viewed[3].name, "inside");
    EXPECT_FALSE(in_archive());
    EXPECT_EQ(current_directory(), scratch.path());
    EXPECT_EQ(test_host_unscripted_reads(), 0);
}

TEST(BrowseLoop, ADamagedArchiveListsWhatItCanAndAnUnreadableMemberSaysWhy)
{
    ScratchDirectory scratch;
    std::vector<FixtureMember> members;
    for (int i = 0; i < 9; i++)
        members.push_back({std::string("art").append(1, static_cast<char>('0' + i)).append(".ans"),
                           std::string(3000, static_cast<char>('a' + i))});
    ASSERT_TRUE(write_archive("whole.tmp", FixtureZip, members));
    std::string whole = file_bytes("whole.tmp");
    write_bytes("CUT.ZIP", whole.substr(0, whole.size() / 2));
    std::remove("whole.tmp");
    ASSERT_TRUE(write_archive("LOCKED.ZIP", FixtureZipEncrypted, {{"secret.ans", "hidden"}}));
    scan_directory();
    // ".." CUT.ZIP LOCKED.ZIP: into the cut one, out, into the locked one and
    // Enter on its member.
    browse_with({keystroke_down, keystroke_enter, keystroke_left, keystroke_down, keystroke_enter,
                 keystroke_down, keystroke_enter, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 8);
    EXPECT_EQ(screen_text(2, 24).substr(0, 63),
              "     Archive damaged or cut short: what could be read is listed");
    ShownList cut = shown_list(2);
    EXPECT_EQ(cut.rows[1], row_of("art0", "ans"));
    EXPECT_NE(cut.rows[2], "");
    EXPECT_EQ(cut.rows[9], "");
    EXPECT_EQ(shown_list(3).bar_row, 1);   // Left: the bar on CUT.ZIP
    EXPECT_EQ(screen_text(3, 24), screen_text(1, 24)) << "the notice is gone at the next key";
    EXPECT_EQ(screen_text(5, 24).substr(0, 53), "     Archive encrypted: needs a password             ");
    EXPECT_EQ(shown_list(6).rows[1], row_of("secret", "ans"));
    EXPECT_EQ(screen_text(7, 24).substr(0, 57), "     Cannot show this member: encrypted: needs a password");
    EXPECT_TRUE(files_viewed.empty());
}

TEST(BrowseLoop, AMemberReadOnlyInPartIsShownWithANoticeSayingSo)
{
    // A zip cut in the middle of its one member's data: what can be read of
    // the member is viewed, and the panel says the rest is missing.
    ScratchDirectory scratch;
    std::string art;
    for (unsigned seed = 7; art.size() < 20000;)
        art += static_cast<char>('A' + ((seed = seed * 1103515245 + 12345) >> 16) % 26);
    ASSERT_TRUE(write_archive("whole.tmp", FixtureZip, {{"part.ans", art}}));
    std::string whole = file_bytes("whole.tmp");
    write_bytes("PART.ZIP", whole.substr(0, whole.size() / 2));
    std::remove("whole.tmp");
    scan_directory();
    // ".." PART.ZIP; inside: ".." part.ans.
    browse_with({keystroke_down, keystroke_enter, keystroke_down, keystroke_enter, keystroke_escape});
    ASSERT_EQ(test_host_frame_count(), 5);
    ASSERT_EQ(files_viewed.size(), 1u);
    EXPECT_EQ(files_viewed[0].kind, AnsiArt);
    // Its first part: a decoder may give a few wrong bytes where the data stops.
    ASSERT_GT(files_viewed[0].name.size(), 1000u);
    EXPECT_LT(files_viewed[0].name.size(), art.size());
    EXPECT_EQ(files_viewed[0].name.substr(0, 1000), art.substr(0, 1000));
    std::string notice = "     This member is damaged: only its first part was shown";
    EXPECT_EQ(screen_text(4, 24), notice + std::string(80 - notice.size(), ' '));
    ShownList inside = shown_list(4);
    EXPECT_EQ(inside.bar_row, 1);
    EXPECT_EQ(inside.rows[1], row_of("part", "ans"));
}

TEST(ArchiveFolder, LeavingPutsTheBarOnWhatWasLeft)
{
    close_archives();
    ScratchDirectory scratch;
    make_pack("pack.zip");
    make_file("a.txt", 5);
    make_file("z.txt", 5);
    scan_directory();
    // ".." PACK.ZIP a.txt z.txt
    ASSERT_STREQ(entry_found_name(1), "pack.zip");
    enter_archive(1);
    ASSERT_TRUE(in_archive());
    ASSERT_STREQ(entry_found_name(1), "ART");
    enter_archive_folder(1);
    ASSERT_STREQ(entry_found_name(1), "SUB");
    enter_archive_folder(1);
    EXPECT_STREQ(entry_found_name(leave_archive_folder()), "SUB");
    EXPECT_STREQ(entry_found_name(leave_archive_folder()), "ART");
    enter_archive(2);
    ASSERT_STREQ(entry_found_name(1), "IN.ANS");
    EXPECT_STREQ(entry_found_name(leave_archive_folder()), "inner.zip");
    int left = leave_archive_folder();
    EXPECT_FALSE(in_archive());
    EXPECT_STREQ(entry_found_name(left), "pack.zip");
    EXPECT_EQ(left, 1);
}

TEST(ArchiveFolder, AnArchiveThatCannotBeReadListsOnlyItsParent)
{
    close_archives();
    ScratchDirectory scratch;
    std::FILE *junk = std::fopen("BROKEN.ZIP", "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("PK\x03\x04 but nothing more of a zip", junk);
    std::fclose(junk);
    scan_directory();
    ASSERT_EQ(Catalog[1].kind, Archive);
    EXPECT_EQ(enter_archive(1), ArchiveUnreadable);
    ASSERT_EQ(entry_count, 1);
    EXPECT_STREQ(entry_found_name(0), "..");
    leave_archive_folder();
    EXPECT_FALSE(in_archive());
}

TEST(BrowseLoop, TheCatalogIsBuiltBeforeTheDisplayIsTouched)
{
    ScratchDirectory scratch;
    make_file("first.ans", 10);
    begin_catalog();
    finish_catalog();
    test_host_reset();
    entries_at_first_mode_set = -1;
    test_host_on_mode_set = look_at_catalog_on_first_mode_set;
    test_host_add_keystroke(keystroke_escape);
    run_program();
    EXPECT_EQ(entries_at_first_mode_set, 2);
    EXPECT_EQ(second_entry_at_first_mode_set, "first.ans");
}

}  // namespace
