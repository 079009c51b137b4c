// The playback screen fed with small inputs, checked cell by cell: scrolling
// at the bottom, the erase commands with a background, cursor moves at the
// edges, the wrap; and real art that never scrolls nor erases ends on the
// layout's own first 25 rows.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "canvas_text.h"
#include "corpus_path.h"
#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/playback_feed.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"

namespace {

// Runs one whole playback: load, start, every loaded byte in one feed, then end, so each case sees
// the screen as it is left at the end.
void play_all(ArtKind kind, std::string_view bytes)
{
    load_bytes(bytes);
    feed_start(kind);
    feed_bytes(0, load_length);
    feed_end();
}

// A screen row's characters up to its last cell that is not character 0.
std::string screen_row(int row)
{
    // Uses the fixed row_bytes and screen_columns, not the screen's own fields, so these checks
    // assume the standard screen width.
    const unsigned char *cells = playback_screen.cells + row * row_bytes;
    int length = screen_columns;
    // Only trailing character-0 cells are trimmed; inner ones show as '.', so the position of a
    // lone character can be checked.
    while (length > 0 && cells[(length - 1) * 2] == 0)
        length--;
    std::string text;
    for (int cell = 0; cell < length; cell++)
        text += cells[cell * 2] == 0 ? '.' : static_cast<char>(cells[cell * 2]);
    return text;
}

unsigned char screen_attribute(int row, int cell)
{
    // The attribute is the second byte of a cell.
    return playback_screen.cells[row * row_bytes + cell * 2 + 1];
}

// For example, from 0 to 2 gives "L00\r\nL01\r\nL02", with no line end after the last line; the
// two digits limit n to 0-99.
std::string numbered_lines(int from, int to)
{
    std::string lines;
    for (int n = from; n <= to; n++)
        lines += (n > from ? "\r\n" : "") + std::string("L") + static_cast<char>('0' + n / 10) +
                 static_cast<char>('0' + n % 10);
    return lines;
}

// A row expected on the screen after a case: its text ('.' for an empty
// cell), and optionally the attribute of cells first to last.
struct RowCheck {
    int row;
    std::string text;
    // -1 leaves the attribute check off, because the loop in the test needs first_cell >= 0.
    int first_cell = -1, last_cell = -1;
    unsigned char attribute = 0;
};

struct ScreenCase {
    const char *name;
    ArtKind kind;
    std::string input;
    std::vector<RowCheck> rows;
    // Expected in cells; the check doubles it to match playback_screen.column.
    int cursor_row, cursor_cell;
};

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST(PlaybackScreen, SmallInputsCellByCell)
{
    // Erased cells take only the background, in the high nibble: 41 gives 0x40, 42 gives 0x20, 43
    // gives 0x60 and 44 gives 0x10. A cursor at cell 80 means a full row is waiting to wrap on the
    // next byte. For "H counts from 1", b lands at 0,0 and c at 0,1, so row 0 reads "bc". In text,
    // ESC is only a character, a lone CR or LF ends a line, and a tab takes e at cell 0 on to f at
    // cell 4.
    const ScreenCase cases[] = {
        {"text stays put while it fits", AnsiArt, numbered_lines(0, 24),
         {{0, "L00"}, {24, "L24"}}, 24, 3},
        {"a line past the bottom scrolls the page up", AnsiArt, numbered_lines(0, 26),
         {{0, "L02"}, {23, "L25"}, {24, "L26"}}, 24, 3},
        {"the row that scrolls in takes the background", AnsiArt,
         "top\x1b[44m" + repeat('\n', 25), {{0, ""}, {24, "", 0, 79, 0x10}}, 24, 0},
        {"2J clears with the background and goes home", AnsiArt, "abc\r\ndef\x1b[41m\x1b[2Jx",
         {{0, "x", 1, 79, 0x40}, {1, "", 0, 79, 0x40}, {24, "", 0, 79, 0x40}}, 0, 1},
        {"K erases to the row end", AnsiArt, "abcdef\x1b[3D\x1b[42m\x1b[K",
         {{0, "abc", 3, 79, 0x20}, {1, "", 0, 79, 0x00}}, 0, 3},
        {"1K erases to the cursor, inclusive", AnsiArt, "abcdef\x1b[3D\x1b[1K",
         {{0, "....ef", 0, 3, 0x00}}, 0, 3},
        {"2K erases the row and keeps the cursor", AnsiArt, "abc\r\nabcdef\x1b[2D\x1b[43;1m\x1b[2K",
         {{0, "abc"}, {1, "", 0, 79, 0x60}}, 1, 4},
        {"J erases to the screen end", AnsiArt, "abc\r\nabcdef\r\nabc\x1b[2;3H\x1b[44mJ\x1b[D\x1b[J",
         {{0, "abc"}, {1, "ab", 2, 79, 0x10}, {2, "", 0, 79, 0x10}, {24, "", 0, 79, 0x10}}, 1, 2},
        {"1J erases from the screen start to the cursor", AnsiArt, "abc\r\nabcdef\x1b[2;3H\x1b[1J",
         {{0, ""}, {1, "...def"}}, 1, 2},
        {"a reverse background erases in the foreground's colour", AnsiArt, "\x1b[33;7m\x1b[2J",
         {{12, "", 0, 79, 0x60}}, 0, 0},
        {"H past the edges stops at them", AnsiArt, "\x1b[99;99HX", {{24, repeat('.', 79) + "X"}}, 24, 80},
        {"H counts from 1; 0 and missing count as 1", AnsiArt, "\x1b[3;4Ha\x1b[0;0Hb\x1b[;2Hc\x1b[2Hd",
         {{0, "bc"}, {1, "d"}, {2, "...a"}}, 1, 1},
        {"A stops at the top row and keeps the cell", AnsiArt, "ab\x1b[5AX", {{0, "abX"}}, 0, 3},
        {"B stops at the bottom row without scrolling", AnsiArt, "top\x1b[99BX",
         {{0, "top"}, {24, "...X"}}, 24, 4},
        {"C stops at the last cell, D at the first", AnsiArt, "\x1b[200C\x1b[200Dy\x1b[200Cx",
         {{0, "y" + repeat('.', 78) + "x"}, {1, ""}}, 0, 80},
        {"a full row wraps when the next byte comes", AnsiArt, repeat('a', 80) + "b",
         {{0, repeat('a', 80)}, {1, "b"}}, 1, 1},
        {"a full bottom row scrolls only when more comes", AnsiArt,
         "\x1b[25;1H" + repeat('a', 80), {{24, repeat('a', 80)}}, 24, 80},
        {"... and then it does", AnsiArt, "\x1b[25;1H" + repeat('a', 80) + "\x1b[0m",
         {{23, repeat('a', 80)}, {24, ""}}, 24, 0},
        {"80 characters and CR LF leave an empty row", AnsiArt, repeat('a', 80) + "\r\nb",
         {{0, repeat('a', 80)}, {1, ""}, {2, "b"}}, 2, 1},
        {"a lone CR returns, a lone LF starts a row", AnsiArt, "abc\rX\nY",
         {{0, "Xbc"}, {1, "Y"}}, 1, 1},
        {"a tab that reaches the row end starts a new row", AnsiArt, "\x1b[76C\tx",
         {{0, ""}, {1, "x"}}, 1, 1},
        {"save and restore", AnsiArt, "ab\x1b[s\x1b[10;10Hc\x1b[uX", {{0, "abX"}, {9, ".........c"}}, 0, 3},
        {"an ESC at the very end is a character", AnsiArt, "a\x1b", {{0, "a\x1b"}}, 0, 2},
        {"text: no control sequences, its own line ends", TextArt, "a\x1b[2Jb\rc\r\nd\ne\tf",
         {{0, "a\x1b[2Jb"}, {1, "c"}, {2, "d"}, {3, "e...f"}}, 3, 5},
        {"text scrolls too", TextArt, numbered_lines(0, 25), {{0, "L01"}, {24, "L25"}}, 24, 3},
    };
    for (const ScreenCase &c : cases) {
        SCOPED_TRACE(c.name);
        play_all(c.kind, c.input);
        for (const RowCheck &check : c.rows) {
            EXPECT_EQ(screen_row(check.row), check.text) << "row " << check.row;
            // Runs only when the case gives a range, checking each cell's attribute from first to
            // last inclusive.
            for (int cell = check.first_cell; cell >= 0 && cell <= check.last_cell; cell++)
                ASSERT_EQ(screen_attribute(check.row, cell), check.attribute)
                    << "row " << check.row << " cell " << cell;
        }
        EXPECT_EQ(playback_screen.row, c.cursor_row);
        // The cursor column is kept in bytes, so cell 3 is column 6.
        EXPECT_EQ(playback_screen.column, 2 * c.cursor_cell);
    }
}

// Real art, played whole: where it never scrolls and holds no ESC[J or
// ESC[K, the last screen is the layout's first 25 rows, cell for cell.
bool holds_erase(const unsigned char *bytes, int length)
{
    // Looks for ESC [ followed by parameter and intermediate bytes (0x20-0x3F) and then J or K.
    // The test skips any ANSI file where this finds an erase, because erasing makes the screen
    // differ from the layout.
    for (int i = 0; i + 1 < length; i++) {
        if (bytes[i] != 27 || bytes[i + 1] != '[')
            continue;
        int j = i + 2;
        while (j < length && bytes[j] >= 0x20 && bytes[j] <= 0x3F)
            j++;
        // A sequence cut off by the end of the buffer does not count as an erase.
        if (j < length && (bytes[j] == 'J' || bytes[j] == 'K'))
            return true;
    }
    return false;
}

// Equal as shown: the same cells, where plain text may leave a blank cell
// as a grey space (its layout) or as character 0 (the screen's start).
bool same_as_shown(const unsigned char *canvas_cell, const unsigned char *screen_cell, bool text)
{
    // The exact character and attribute always count as equal.
    if (canvas_cell[0] == screen_cell[0] && canvas_cell[1] == screen_cell[1])
        return true;
    auto blank = [](unsigned char c) { return c == 0 || c == ' '; };
    // For text only: a blank cell may be a space or character 0, and only the background nibble
    // must match, since the foreground of a blank cell is not shown.
    return text && blank(canvas_cell[0]) && blank(screen_cell[0]) &&
           (canvas_cell[1] & 0xF0) == (screen_cell[1] & 0xF0);
}

TEST(PlaybackScreen, ArtThatNeverScrollsEndsOnTheLayoutsFirstRows)
{
    // The test is skipped when no corpus is present, so it passes without one.
    SKIP_WITHOUT_CORPUS();
    int compared = 0;
    for (const char *folder : {"ans", "txt"}) {
        std::string path = std::string(QUINCE_CORPUS_DIR) + "/" + folder;
        DIR *directory = opendir(path.c_str());
        ASSERT_NE(directory, nullptr) << path;
        while (dirent *entry = readdir(directory)) {
            // The kind comes from the file name; dot entries and files of no art kind are skipped.
            ArtKind kind = art_kind_of_name(entry->d_name);
            if (entry->d_name[0] == '.' || kind == NotArt)
                continue;
            std::string file = path + "/" + entry->d_name;
            SCOPED_TRACE(file);
            // load_file gives 0 on success; any other value stops the test on that file.
            ASSERT_EQ(load_file(file.c_str()), 0);
            // The prepared kind replaces the one from the name, since preparing can switch a text
            // file to ANSI.
            kind = prepare_art(kind, false);
            layout_prepared_art();
            // The playback uses the prepared ice colours and width, so the screen rows are as wide
            // as the canvas rows.
            feed_start(kind, prepared_art.ice_colours, prepared_art.width.columns);
            feed_bytes(0, load_length);
            feed_end();
            // The comparison holds only when nothing scrolled, the layout fits in screen_rows, and
            // an ANSI file erases nothing.
            if (playback_screen.scrolled_rows > 0 || canvas_rows > screen_rows ||
                (kind == AnsiArt && holds_erase(LoadBuffer, load_length)))
                continue;
            compared++;
            // Both as wide as the picture, row for row.
            ASSERT_EQ(playback_screen.row_bytes, canvas_row_bytes);
            // Since row_bytes match, one byte offset names the same cell in both, and the whole
            // frame is compared two bytes at a time.
            for (int offset = 0; offset < playback_screen.frame_bytes; offset += 2)
                ASSERT_TRUE(same_as_shown(Canvas + offset, playback_screen.cells + offset, kind == TextArt))
                    << "row " << offset / canvas_row_bytes << " cell " << offset % canvas_row_bytes / 2;
        }
        closedir(directory);
    }
    // The corpus holds a good number of such pictures, ANSI and text.
    EXPECT_GE(compared, 15);
}

}  // namespace
