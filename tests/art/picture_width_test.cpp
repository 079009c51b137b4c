// A picture's width: where it comes from (--columns, the SAUCE record, 80),
// and what the Canvas, both layouts and the playback screen do at widths
// other than 80.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/playback_feed.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"
#include "art/sauce.h"

namespace {

// A character-style record with the given kinds and TInfo1 (the width field), and TInfo2 always
// 25.
SauceRecord record_of(unsigned char data_type, unsigned char file_type, unsigned short tinfo1)
{
    SauceRecord record = {};
    record.data_type = data_type;
    record.file_type = file_type;
    record.tinfo[0] = tinfo1;
    // Held at 25 in every case, so a change in width can come only from TInfo1.
    record.tinfo[1] = 25;
    return record;
}

// One row a rule; dropping any rule of picture_width fails a row.
TEST(PictureWidth, WhereTheWidthComesFrom)
{
    const SauceRecord ansi_132 = record_of(1, 1, 132);
    const SauceRecord ascii_100 = record_of(1, 0, 100);
    const SauceRecord ansimation_160 = record_of(1, 2, 160);
    const SauceRecord rip_640 = record_of(1, 3, 640);
    const SauceRecord avatar_132 = record_of(1, 5, 132);
    // TInfo1 is 0 here; the case shows that data type 5 gives no width from this rule, whatever
    // its file type.
    const SauceRecord binary_text = record_of(5, 80, 0);
    // Data type 2, where TInfo1 counts pixels: 320 must not become 320 columns.
    const SauceRecord bitmap_320 = record_of(2, 0, 320);
    const SauceRecord ansi_zero = record_of(1, 1, 0);
    // The smallest nonzero TInfo1 is still taken as a width; only 0 means nothing.
    const SauceRecord ansi_one = record_of(1, 1, 1);
    // The largest unsigned short; the width is clamped to picture_column_limit instead of being
    // refused or wrapping around.
    const SauceRecord ansi_huge = record_of(1, 1, 65535);
    struct Case {
        const char *rule;
        int asked;
        const SauceRecord *record;
        int columns;
        WidthSource source;
    } cases[] = {
        {"no record, nothing asked: 80", 0, nullptr, 80, WidthDefault},
        {"ANSI art: TInfo1", 0, &ansi_132, 132, WidthFromSauce},
        {"ASCII art: TInfo1", 0, &ascii_100, 100, WidthFromSauce},
        {"ANSImation: TInfo1", 0, &ansimation_160, 160, WidthFromSauce},
        {"RIP graphics: not a text width", 0, &rip_640, 80, WidthDefault},
        {"Avatar: not read here", 0, &avatar_132, 80, WidthDefault},
        {"binary text: another data type", 0, &binary_text, 80, WidthDefault},
        {"a bitmap's TInfo1 is pixels", 0, &bitmap_320, 80, WidthDefault},
        {"TInfo1 0 says nothing", 0, &ansi_zero, 80, WidthDefault},
        {"TInfo1 1 is a width", 0, &ansi_one, 1, WidthFromSauce},
        {"TInfo1 past the ceiling stops there", 0, &ansi_huge, picture_column_limit, WidthFromSauce},
        {"--columns wins over the record", 40, &ansi_132, 40, WidthAsked},
        {"--columns without a record", 200, nullptr, 200, WidthAsked},
        {"--columns 80 over a wide record", 80, &ansi_132, 80, WidthAsked},
    };
    for (const Case &c : cases) {
        // An asked value of 0 means --columns was not given. Any other value wins and is marked
        // WidthAsked, even 80 over a 132-wide record.
        PictureWidth width = picture_width(c.asked, c.record);
        EXPECT_EQ(width.columns, c.columns) << c.rule;
        EXPECT_EQ(width.source, c.source) << c.rule;
    }
}

// Accepts only plain decimal digits from 1 to 1024 (leading zeros allowed). It rejects 0, 1025, a
// number too big for int, empty text, a sign, trailing letters and a leading space.
TEST(PictureWidth, ColumnsOption)
{
    struct Case {
        const char *text;
        bool taken;
        int columns;
    } cases[] = {
        {"1", true, 1},         {"80", true, 80},     {"132", true, 132},  {"1024", true, 1024},
        {"0080", true, 80},     {"0", false, 0},      {"1025", false, 0},  {"99999999999", false, 0},
        {"", false, 0},         {"-5", false, 0},     {"12x", false, 0},   {" 80", false, 0},
    };
    for (const Case &c : cases) {
        // -1 is a marker: a rejected text must leave the output untouched, and the else branch
        // checks that.
        int columns = -1;
        EXPECT_EQ(parse_columns(c.text, columns), c.taken) << "'" << c.text << "'";
        if (c.taken)
            EXPECT_EQ(columns, c.columns) << c.text;
        else
            EXPECT_EQ(columns, -1) << c.text;
    }
}

// One layout case: the bytes, which layout runs at which width, and the trimmed rows it must
// produce.
struct WideCase {
    const char *rule;
    bool ansi;                       // the ANSI layout, else the text layout
    int columns;
    std::string bytes;
    int rows;                        // canvas_rows expected
    std::vector<std::string> text;   // rows from 0, blank cells trimmed
};

// Loads the bytes, lays them out at the case's width, then checks the canvas geometry and every
// written row against the expected text.
void expect_wide_layout(const WideCase &c)
{
    SCOPED_TRACE(c.rule);
    // Replaces the loaded buffer, so each case starts from its own bytes alone.
    load_bytes(c.bytes);
    if (c.ansi)
        layout_ansi(false, c.columns);
    else
        layout_text(c.columns);
    ASSERT_EQ(canvas_columns, c.columns);
    // Two bytes per cell, a character then an attribute, so a 132-wide row takes 264 bytes.
    ASSERT_EQ(canvas_row_bytes, 2 * c.columns);
    EXPECT_EQ(canvas_rows, c.rows);
    // Compares every row the layout wrote, up to canvas_dirty_rows; rows past the expected list
    // must read empty.
    for (int row = 0; row < canvas_dirty_rows; row++) {
        std::string expected = row < static_cast<int>(c.text.size()) ? c.text[row] : "";
        // The last two arguments name the cell counted as blank and trimmed: a zero cell for ANSI,
        // and a space in blank_attribute for the text layout.
        ASSERT_EQ(c.ansi ? row_text(row, 0, 0) : row_text(row, ' ', blank_attribute), expected) << "row " << row;
    }
}

// Cells of character 0, which an ANSI cursor move leaves behind where nothing was written.
std::string blank(int cells) { return std::string(static_cast<size_t>(cells), '\0'); }

TEST(PictureWidth, LayoutsAtTheirWidth)
{
    const std::string wide = letters(132);
    // Worked examples at 132 columns: ESC[500C clamps to cell 131; 81 letters then a tab land X at
    // cell 88, so tab stops of 8 go on past 80; 130 letters then a tab run past cell 131, so X
    // starts the next row. At width 1, each letter fills a row, and ESC[5C cannot move right, so D
    // gets its own row.
    const WideCase cases[] = {
        {"ANSI wraps at the width", true, 132, letters(140), 2, {wide, letters(140).substr(132)}},
        {"ANSI: 80 characters do not wrap on a wide row", true, 132, letters(80) + "X", 1, {letters(80) + "X"}},
        {"ANSI: a full row then CR LF leaves an empty row", true, 132, wide + "\r\nX", 3, {wide, "", "X"}},
        {"ANSI: C stops at the last column", true, 132, "\x1b[500CX", 1, {blank(131) + "X"}},
        {"ANSI: C goes past 80", true, 132, "\x1b[99CX", 1, {blank(99) + "X"}},
        {"ANSI: H places past 80 and stops at the last column", true, 132, "\x1b[1;120HA\x1b[2;999HB", 2,
         {blank(119) + "A", blank(131) + "B"}},
        {"ANSI: a saved position past 80 comes back", true, 132, "\x1b[1;101H\x1b[s\x1b[3;1HZ\x1b[uY", 3,
         {blank(100) + "Y", "", "Z"}},
        {"ANSI: 2J clears whole wide rows", true, 132, wide + "\x1b[2J\x1b[1;130HQ", 1, {blank(129) + "Q"}},
        {"ANSI: a tab at the row end goes to the next row", true, 132, letters(130) + "\tX", 2,
         {letters(130), "X"}},
        {"ANSI: a tab past cell 80 on a wide row", true, 132, letters(81) + "\tX", 1,
         {letters(81) + blank(7) + "X"}},
        {"ANSI one column wide", true, 1, "ABC\x1b[5CD", 4, {"A", "B", "C", "D"}},
        {"ANSI narrower than 80 wraps early", true, 40, letters(50), 2, {letters(40), letters(50).substr(40)}},
        {"ANSI at the widest", true, picture_column_limit, letters(1030), 2,
         {letters(picture_column_limit), letters(1030).substr(picture_column_limit)}},
        {"text wraps at the width", false, 132, letters(140), 2, {wide, letters(140).substr(132)}},
        {"text: 100 characters stay on one wide row", false, 132, letters(100) + "\r\nX", 2, {letters(100), "X"}},
        {"text narrower than 80", false, 44, letters(45), 2, {letters(44), letters(45).substr(44)}},
        {"text: a tab past the row end wraps", false, 42, letters(41) + "\tX", 2, {letters(41), "X"}},
        {"text one column wide", false, 1, "AB\tC", 4, {"A", "B", "", "C"}},
    };
    for (const WideCase &c : cases)
        expect_wide_layout(c);
}

// A wide picture leaves nothing behind for a narrower one, whose rows lie
// differently over the same bytes; and a narrower one nothing for a wider.
TEST(PictureWidth, NothingOfTheLastPictureShowsAtAnotherWidth)
{
    // 1000 rows of 400 letters is 400,000 bytes: more than the new picture keeps from the old
    // buffer.
    std::string full;
    for (int row = 0; row < 1000; row++)   // past the bytes a new picture keeps
        full += letters(400);
    // The widths are the same, narrower, the widest, and an odd small one, so the old rows lie
    // differently over the bytes each time.
    for (int columns : {400, 80, 1024, 7}) {
        load_bytes(full);
        layout_text(400);
        // The bytes the 400-column layout wrote, which the next layout must clear wherever its own
        // rows fall.
        long long written = static_cast<long long>(canvas_dirty_rows) * canvas_row_bytes;
        load_bytes("A");
        // The second picture is one letter, so any nonzero byte past its first cell was left over
        // from the first.
        layout_ansi(false, columns);
        EXPECT_EQ(canvas_rows, 1) << columns;
        EXPECT_EQ(row_text(0, 0, 0), "A") << columns;
        long long nonzero = 0;
        // Starts at 2 to skip the character and attribute of the cell holding A.
        for (long long i = 2; i < written; i++)
            nonzero += Canvas[i] != 0;
        EXPECT_EQ(nonzero, 0) << "after 400 columns, at " << columns;
    }
}

// The page holds fewer rows of a wide picture: its cells have a ceiling.
TEST(PictureWidth, RowsOfTheWidestPictureStopAtTheCellCeiling)
{
    std::string tall;
    // 30000 CR LF line ends make 30001 rows, counting the empty row after the last one.
    for (int row = 0; row < 30000; row++)
        tall += "X\r\n";
    load_bytes(tall);
    // At the widest row the rows are capped by canvas_cell_limit: canvas_row_capacity must lie
    // between canvas_start_rows and the cell limit divided by the width.
    layout_text(picture_column_limit);
    int rows = static_cast<int>(canvas_cell_limit / picture_column_limit);
    EXPECT_GE(canvas_row_capacity, canvas_start_rows);
    EXPECT_LE(canvas_row_capacity, rows);
    EXPECT_EQ(canvas_rows, canvas_row_capacity);
    load_bytes(tall);
    // The same bytes at 80 columns keep all 30001 rows, so the cap depends on the width and not on
    // a fixed row count.
    layout_text(80);
    EXPECT_EQ(canvas_rows, 30001);
}

// A record's width reaches the layout through the prepared art, and
// --columns wins over it.
TEST(PictureWidth, PreparedArtIsLaidOutAtItsWidth)
{
    // 100 letters, then the 1Ah byte that ends the art before the record.
    std::string art = letters(100) + "\x1a";
    // "SAUCE00", then title, author, group and date as 83 spaces, then a four-byte file size of
    // zero.
    std::string record = "SAUCE00" + std::string(35 + 20 + 20 + 8, ' ') + std::string(4, '\0');
    // Data type 1 and file type 1 (ANSI), then TInfo1 to TInfo4 little-endian: 0x0078 is 120
    // columns and 0x0019 is 25 rows. After them come a zero comment count, zero flags and a
    // 22-byte font field of zeros.
    record += std::string("\x01\x01", 2) + std::string("\x78\x00\x19\x00\x00\x00\x00\x00", 8) +
              std::string(2, '\0') + std::string(22, '\0');
    // 7 + 83 + 4 + 2 + 8 + 2 + 22 = 128, the size of a record.
    ASSERT_EQ(record.size(), 128u);
    for (int asked : {0, 90}) {
        // asked_columns is shared state read by the preparation, so it is set before each load and
        // reset to 0 at the end for the tests that follow.
        asked_columns = asked;
        load_bytes(art + record);
        prepare_art(AnsiArt, false);
        layout_prepared_art();
        int columns = asked != 0 ? asked : 120;
        EXPECT_EQ(prepared_art.width.columns, columns);
        EXPECT_EQ(prepared_art.width.source, asked != 0 ? WidthAsked : WidthFromSauce);
        EXPECT_EQ(canvas_columns, columns);
        // At 90 columns row 0 holds the first 90 letters and the rest wraps; at 120 all 100 fit on
        // row 0.
        EXPECT_EQ(row_text(0, 0, 0), letters(100).substr(0, static_cast<size_t>(columns < 100 ? columns : 100)));
    }
    asked_columns = 0;
}

// The playback screen at the picture's width: the wrap, the right edge,
// erasing and scrolling over whole wide rows.
TEST(PictureWidth, PlaybackScreenAtItsWidth)
{
    // Reads a row through the screen's own columns and row_bytes; unlike the fixed-size helper in
    // the playback tests, it shows empty cells as '.' and trims them from the end.
    auto screen_row = [](int row) {
        const PlaybackScreen &s = playback_screen;
        std::string text;
        for (int cell = 0; cell < s.columns; cell++) {
            unsigned char character = s.cells[row * s.row_bytes + cell * 2];
            text += character == 0 ? '.' : static_cast<char>(character);
        }
        while (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    };
    // On a 120-wide screen the 130 letters fill row 0 and wrap 10 onto row 1, and ESC[1;999H
    // clamps Z to cell 119 of row 0. From row 1, 24 line feeds would pass row 24, so exactly one
    // row scrolls, and END lands on the bottom row.
    std::string bytes = letters(130) + "\x1b[1;999HZ\x1b[2;1H" + std::string(24, '\n') + "END";
    load_bytes(bytes);
    // The third argument sets the screen's width, independent of the 80 that a feed_start without
    // it would use.
    feed_start(AnsiArt, false, 120);
    feed_bytes(0, load_length);
    feed_end();
    EXPECT_EQ(playback_screen.columns, 120);
    // Row 0 scrolled off: the wrapped rest and the Z at cell 119 moved up.
    EXPECT_EQ(playback_screen.scrolled_rows, 1);
    EXPECT_EQ(screen_row(0), letters(130).substr(120));
    EXPECT_EQ(screen_row(24), "END");
    // No feed_end follows this feed; the checks read the screen as it stands right after the last
    // byte.
    load_bytes("\x1b[1;999HZ\x1b[K");
    feed_start(AnsiArt, false, 120);
    feed_bytes(0, load_length);
    // Z filled the row: the sequence after it acts on the next one.
    EXPECT_EQ(screen_row(0), std::string(119, '.') + "Z");
    EXPECT_EQ(playback_screen.row, 1);
    // screen_cursor_cell reports cells, while playback_screen.column counts bytes, two per cell.
    EXPECT_EQ(screen_cursor_cell(), 0);
}

}  // namespace
