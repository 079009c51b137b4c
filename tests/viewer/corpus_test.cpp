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
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"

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

TEST_F(Corpus, EveryFileLoadsAndLaysOutWithinBounds)
{
    std::vector<std::string> paths = files_in(corpus + "/ans");
    std::vector<std::string> text = files_in(corpus + "/txt");
    paths.insert(paths.end(), text.begin(), text.end());
    ASSERT_GT(paths.size(), 40u) << "the corpus belongs at " << corpus;
    int longer_than_buffer = 0;
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        ASSERT_EQ(load_file(path.c_str()), 0);
        long long expected = status.st_size < load_buffer_bytes ? status.st_size : load_buffer_bytes;
        EXPECT_EQ(load_length, expected);
        if (status.st_size > load_buffer_bytes)
            longer_than_buffer++;
        // Both layouts on every file: the bytes of either kind are fair input to the other.
        layout_ansi();
        EXPECT_GE(canvas_rows, 0);
        EXPECT_LE(canvas_rows, canvas_row_count);
        layout_text();
        EXPECT_GE(canvas_rows, 1);
        EXPECT_LE(canvas_rows, canvas_row_count);
    }
    EXPECT_GT(longer_than_buffer, 0);
}

TEST_F(Corpus, SummerSlamColoursAndPositions)
{
    ASSERT_EQ(load_file((corpus + "/ans/bt__SummerSlam2002.ans").c_str()), 0);
    layout_ansi();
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
    // The SAUCE record after the 1Ah byte is shown as characters in brown.
    EXPECT_EQ(cells(7, 0, 8), "\x1a" "SAUCE00");
    EXPECT_EQ(attribute_at(7, 0), 0x06);
    EXPECT_EQ(canvas_rows, 9);
}

TEST_F(Corpus, CursorPositionsCountFromZeroAndLineFeedsAreCharacters)
{
    ASSERT_EQ(load_file((corpus + "/ans/rt__ecma48-hvp.ans").c_str()), 0);
    layout_ansi();
    // 59 dashes, then the LF stands in cell 59 and the heading runs on in row 0.
    EXPECT_EQ(cells(0, 58, 2), "-\n");
    EXPECT_EQ(cells(0, 66, 7), "ECMA-48");
    EXPECT_EQ(attribute_at(0, 66), 0x0F);   // ESC[1;3m: bright, the 3 ignored
    EXPECT_EQ(cells(0, 73, 7), " Cursor");   // to the row end; the rest wraps
    EXPECT_EQ(cells(1, 0, 4), " HVP");
    EXPECT_EQ(cells(7, 0, 14), "Move to row 7_");                   // ESC[7;f
    EXPECT_EQ(cells(10, 9, 28), "Move to row 10 and column 9_");    // ESC[10;9f
    EXPECT_EQ(cells(20, 0, 10), "Intended n");                      // ESC[20;f
    EXPECT_EQ(cells(30, 0, 4), "CUP ");                             // ESC[30;H
    // ESC[35;62H: 18 cells left in row 35, the rest wraps into row 36, and
    // the end step clears the final full stop.
    EXPECT_EQ(cells(35, 62, 18), "Finally let's test");
    EXPECT_EQ(row_text(36, 0, 0), " a position that toggles the 80 column wrapping");
    EXPECT_EQ(canvas_rows, 37);
}

TEST_F(Corpus, LineEndsOfTheSameText)
{
    ASSERT_EQ(load_file((corpus + "/txt/rtg__cp437-crlf.txt").c_str()), 0);
    layout_text();
    EXPECT_EQ(canvas_rows, 22);   // 21 line breaks, the last one ending the file
    EXPECT_EQ(row_text(0, ' ', 7), "Document encoding: CP437 (OEM-US)");
    EXPECT_EQ(row_text(1, ' ', 7), "CP-437 all characters test");

    // LF alone breaks the lines the same way.
    ASSERT_EQ(load_file((corpus + "/txt/rtg__cp437-lf.txt").c_str()), 0);
    layout_text();
    EXPECT_EQ(canvas_rows, 22);
    EXPECT_EQ(row_text(1, ' ', 7), "CP-437 all characters test with LF");

    // CR alone is a character: the lines run on and wrap.
    ASSERT_EQ(load_file((corpus + "/txt/rtg__cp437-cr.txt").c_str()), 0);
    layout_text();
    EXPECT_EQ(cells(0, 32, 4), ")\rCP");
    EXPECT_LT(canvas_rows, 22);
}

TEST_F(Corpus, LongFilesLoadTheirFirstBytes)
{
    std::string path = corpus + "/ans/pd__JD-BUTT.ans";
    ASSERT_EQ(load_file(path.c_str()), 0);
    EXPECT_EQ(load_length, load_buffer_bytes);
    FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> head(load_buffer_bytes);
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), file), head.size());
    std::fclose(file);
    EXPECT_EQ(std::memcmp(head.data(), LoadBuffer, head.size()), 0);
}

}  // namespace
