// Real art from the shared corpus, read where it lies beside the checkout:
// every file lays out within bounds, and a few facts checked by hand against
// the files' bytes hold.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas_text.h"
#include "corpus_path.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"

namespace {

const std::string corpus = QUINCE_CORPUS_DIR;

class Corpus : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_CORPUS(); }
};

std::vector<std::string> files_in(const std::string &folder)
{
    std::vector<std::string> paths;
    DIR *directory = opendir(folder.c_str());
    if (directory == nullptr)
        return paths;
    while (dirent *entry = readdir(directory)) {
        if (entry->d_name[0] != '.')
            paths.push_back(folder + "/" + entry->d_name);
    }
    closedir(directory);
    return paths;
}

std::string cells(int row, int first_cell, int count)
{
    std::string text;
    for (int cell = first_cell; cell < first_cell + count; cell++)
        text += static_cast<char>(Canvas[row * canvas_row_bytes + cell * 2]);
    return text;
}

std::vector<std::string> every_file()
{
    std::vector<std::string> paths = files_in(corpus + "/ans");
    std::vector<std::string> text = files_in(corpus + "/txt");
    paths.insert(paths.end(), text.begin(), text.end());
    return paths;
}

// Every character of the picture, row after row.
std::string picture_characters()
{
    std::string text;
    for (int offset = 0; offset < canvas_rows * canvas_row_bytes; offset += 2)
        text += static_cast<char>(Canvas[offset]);
    return text;
}

// Loads a corpus file and lays it out as the viewer does, by its name.
void view_as_the_viewer_does(const std::string &path)
{
    ASSERT_EQ(load_file(path.c_str()), 0) << path;
    ArtKind kind = art_kind_of_name(path.c_str() + path.rfind('/') + 1);
    // FILE_ID.DIZ is plain text, though the panel does not list it yet.
    prepare_art(kind == NotArt ? TextArt : kind, false);
    layout_prepared_art();
}

TEST_F(Corpus, EveryFileLoadsWholeAndLaysOutWithinBounds)
{
    std::vector<std::string> paths = every_file();
    ASSERT_GT(paths.size(), 40u) << "the corpus belongs at " << corpus;
    int longer_than_the_old_buffer = 0;
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        ASSERT_EQ(load_file(path.c_str()), 0);
        EXPECT_EQ(load_length, status.st_size);
        if (status.st_size > 50016)
            longer_than_the_old_buffer++;
        // Both layouts on every file: the bytes of either kind are fair input to the other.
        layout_ansi();
        EXPECT_GE(canvas_rows, 0);
        EXPECT_LE(canvas_rows, canvas_row_limit);
        layout_text();
        EXPECT_GE(canvas_rows, 1);
        EXPECT_LE(canvas_rows, canvas_row_limit);
    }
    EXPECT_GT(longer_than_the_old_buffer, 0);
}

TEST_F(Corpus, NoPictureShowsItsSauceRecord)
{
    int with_record = 0;
    for (const std::string &path : every_file()) {
        SCOPED_TRACE(path);
        view_as_the_viewer_does(path);
        with_record += prepared_art.has_sauce;
        std::string shown = picture_characters();
        EXPECT_EQ(shown.find("SAUCE00"), std::string::npos);
        EXPECT_EQ(shown.find("COMNT"), std::string::npos);
    }
    EXPECT_GE(with_record, 30);
}

TEST_F(Corpus, EveryCodePage437FileIsReadAsCodePage437)
{
    // One file of the corpus is UTF-8 text; every other is code page 437.
    const std::string utf8 = corpus + "/txt/rt__nfo_file.nfo";
    for (const std::string &path : every_file()) {
        SCOPED_TRACE(path);
        view_as_the_viewer_does(path);
        EXPECT_EQ(prepared_art.utf8, path == utf8);
    }
    view_as_the_viewer_does(utf8);
    // U+2554 (the double top-left corner) is C9h.
    EXPECT_EQ(Canvas[0], 0xC9);
    EXPECT_EQ(cells(3, 0, 26), "\xba  This file represents a ");
}

TEST_F(Corpus, TheTallestPictureReachesItsLastRow)
{
    std::string path = corpus + "/ans/bt__BYM_FOREVER.ans";
    view_as_the_viewer_does(path);
    ASSERT_TRUE(prepared_art.has_sauce);
    EXPECT_EQ(prepared_art.sauce.tinfo[1], 2459);   // the height its record gives
    EXPECT_EQ(canvas_rows, 2459);
    EXPECT_NE(row_text(2458, 0, 0), "");
}

TEST_F(Corpus, TextNamesWithColourSequencesAreLaidOutAsAnsi)
{
    struct KindCase {
        const char *file;
        ArtKind layout;
    };
    const KindCase cases[] = {
        {"/txt/sx__LD-TIDE.ASC", AnsiArt},            // its record says ANSI
        {"/txt/bt__16_Colors_file_id.diz", AnsiArt},  // a pack's description in colour
        {"/txt/rt__ecma48.txt", AnsiArt},             // colour sequences
        {"/txt/bt__2m-437.asc", TextArt},             // its record says plain ASCII
        {"/txt/rt__cp-437-all-characters.txt", TextArt},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(load_file((corpus + c.file).c_str()), 0);
        EXPECT_EQ(prepare_art(TextArt, false), c.layout);
        ASSERT_EQ(load_file((corpus + c.file).c_str()), 0);
        EXPECT_EQ(prepare_art(TextArt, true), TextArt);
    }
}

TEST_F(Corpus, SummerSlamColoursAndPositions)
{
    view_as_the_viewer_does(corpus + "/ans/bt__SummerSlam2002.ans");
    // ESC[30C ESC[32m on row 1: green from cell 30.
    EXPECT_EQ(cells(1, 30, 18), "  summerslam  2002");
    EXPECT_EQ(attribute_at(1, 32), 0x02);
    // ESC[35C ESC[1;31m full block, then ESC[0m ESC[8C ESC[33m dark shade.
    EXPECT_EQ(Canvas[4 * canvas_row_bytes + 35 * 2], 0xDB);
    EXPECT_EQ(attribute_at(4, 35), 0x0C);
    EXPECT_EQ(Canvas[4 * canvas_row_bytes + 44 * 2], 0xB2);
    EXPECT_EQ(attribute_at(4, 44), 0x06);
    EXPECT_EQ(cells(6, 24, 29), "Block Lesnar   vs   The Block");
    EXPECT_EQ(attribute_at(6, 24), 0x0C);
    EXPECT_EQ(attribute_at(6, 39), 0x07);
    EXPECT_EQ(attribute_at(6, 44), 0x06);
    // The art ends at the 1Ah before its SAUCE record.
    ASSERT_TRUE(prepared_art.has_sauce);
    EXPECT_STREQ(prepared_art.sauce.font, "IBM VGA");
    EXPECT_EQ(canvas_rows, 7);
}

TEST_F(Corpus, CursorPositionsCountFromOneAndLineFeedsEndLines)
{
    ASSERT_EQ(load_file((corpus + "/ans/rt__ecma48-hvp.ans").c_str()), 0);
    layout_ansi();
    // Unix line ends: each LF starts a new row at cell 0.
    EXPECT_EQ(row_text(0, 0, 0), std::string(59, '-'));
    EXPECT_EQ(cells(1, 6, 7), "ECMA-48");
    EXPECT_EQ(attribute_at(1, 6), 0x0F);   // ESC[1;3m: bright, the 3 ignored
    EXPECT_EQ(row_text(3, 0, 0), std::string(59, '-'));
    // ESC[7;f: the 7th row; ESC[10;9f: the 10th row, 9th cell.
    EXPECT_EQ(cells(6, 0, 14), "Move to row 7_");
    EXPECT_EQ(cells(9, 8, 28), "Move to row 10 and column 9_");
    EXPECT_EQ(cells(14, 0, 28), "Move to row 15 and column 1_");
    EXPECT_EQ(cells(19, 0, 10), "Intended n");
    EXPECT_EQ(cells(29, 0, 4), "CUP ");
    // ESC[35;62H: 19 cells left in the 35th row, the rest wraps into the next;
    // the last character stays.
    EXPECT_EQ(cells(34, 61, 19), "Finally let's test ");
    EXPECT_EQ(row_text(35, 0, 0), "a position that toggles the 80 column wrapping.");
    EXPECT_EQ(canvas_rows, 36);
}

TEST_F(Corpus, RightStripDrawnAfterFullRowsStaysOnTheRight)
{
    // Each row of the strip: ESC[76C and four characters, which fill the row;
    // the next sequence comes before any line end and acts on the next row.
    view_as_the_viewer_does(corpus + "/ans/bt__om-bluemonday.ans");
    EXPECT_EQ(canvas_rows, 42);
    for (int row = 0; row < 42; row++) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int cell = 76; cell < 80; cell++)
            EXPECT_GE(Canvas[row * canvas_row_bytes + cell * 2], 0xB0) << "cell " << cell;
        EXPECT_EQ(cells(row, 0, 4), std::string(4, '\0'));
    }
    EXPECT_EQ(cells(0, 76, 4), "\xb2\xb2\xb2\xb2");
    EXPECT_EQ(attribute_at(0, 76), 0x0D);   // ESC[1;35m
    EXPECT_EQ(cells(2, 76, 4), "\xdb\xdb\xdb\xdb");
    EXPECT_EQ(attribute_at(2, 76), 0x02);   // ESC[0m ESC[32m, on the next row
    EXPECT_EQ(cells(16, 34, 9), "\xdc\xdc\xdb\xdb\xdb\xdb\xdb\xdc\xdc");
}

TEST_F(Corpus, LineEndsOfTheSameText)
{
    // The same chart with CR LF, LF and CR line ends: the same picture, but
    // for the line that names the line end.
    std::vector<std::string> pictures;
    for (const char *file : {"/txt/rtg__cp437-crlf.txt", "/txt/rtg__cp437-lf.txt", "/txt/rtg__cp437-cr.txt"}) {
        view_as_the_viewer_does(corpus + file);
        std::string picture;
        for (int row = 0; row < canvas_rows; row++) {
            if (row != 1)
                picture += row_text(row, ' ', 7) + "|";
        }
        pictures.push_back(picture);
        EXPECT_EQ(row_text(0, ' ', 7), "Document encoding: CP437 (OEM-US)") << file;
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_EQ(row_text(1, ' ', 7), "CP-437 all characters test with CR");
}

TEST_F(Corpus, LongFilesLoadWhole)
{
    std::string path = corpus + "/ans/pd__JD-BUTT.ans";
    ASSERT_EQ(load_file(path.c_str()), 0);
    FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> whole(1 << 20);
    size_t size = std::fread(whole.data(), 1, whole.size(), file);
    std::fclose(file);
    ASSERT_EQ(size, 636783u);
    ASSERT_EQ(load_length, static_cast<int>(size));
    EXPECT_EQ(std::memcmp(whole.data(), LoadBuffer, size), 0);
    EXPECT_FALSE(prepared_art.cut);
}

}  // namespace
