// Preparing a loaded file for its layout: the SAUCE record, where the art
// ends, which layout a text name takes, and UTF-8 art, each checked on the
// Canvas cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "art/sauce.h"

namespace {

// The defaults describe a character ANSI record with no comments, no flags and the font "IBM VGA".
struct RecordFields {
    std::string title = "Title";
    std::string author = "Author";
    std::string group = "Group";
    std::string date = "20240131";
    unsigned char data_type = 1;
    unsigned char file_type = 1;
    unsigned char flags = 0;
    int comment_count = 0;
    std::string font = "IBM VGA";
};

// `text` in a field of `size` bytes, padded with `pad`.
std::string field(const std::string &text, size_t size, char pad)
{
    // Cut to the field first, then padded, so "Title" in 35 bytes gets 30 spaces, and text that is
    // too long loses its tail.
    std::string bytes = text.substr(0, size);
    bytes.resize(size, pad);
    return bytes;
}

// Least significant byte first: little(0x1234, 2) gives the bytes 34 12.
std::string little(unsigned int value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; i++)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// Builds a 128-byte record: the ID, title, author, group and date (7+35+20+20+8 bytes), a file
// size fixed at 1234, the data and file type bytes, four two-byte TInfo values (80, 25, 0,
// 0x1234), the comment count, the flags, and a 22-byte font padded with NUL.
std::string sauce_record(const RecordFields &f)
{
    std::string r = "SAUCE00" + field(f.title, 35, ' ') + field(f.author, 20, ' ') +
                    field(f.group, 20, ' ') + field(f.date, 8, ' ') + little(1234, 4);
    r += static_cast<char>(f.data_type);
    r += static_cast<char>(f.file_type);
    r += little(80, 2) + little(25, 2) + little(0, 2) + little(0x1234, 2);
    // The count is one byte, so 255 is the most that can be announced.
    r += static_cast<char>(f.comment_count);
    r += static_cast<char>(f.flags);
    r += field(f.font, 22, '\0');
    return r;
}

// A default record differing only in its data and file types.
std::string sauce_record(unsigned char data_type, unsigned char file_type)
{
    RecordFields f;
    f.data_type = data_type;
    f.file_type = file_type;
    return sauce_record(f);
}

// "COMNT" followed by each line cut or padded to 64 bytes, so n lines make 5 + 64n bytes.
std::string comment_block(const std::vector<std::string> &lines)
{
    std::string block = "COMNT";
    for (const std::string &line : lines)
        block += field(line, 64, ' ');
    return block;
}

// Passes the bytes as the whole file: the record must end the buffer.
bool parse(const std::string &bytes, SauceRecord &record)
{
    return parse_sauce(reinterpret_cast<const unsigned char *>(bytes.data()),
                       static_cast<int>(bytes.size()), record);
}

TEST(Sauce, ReadsEveryField)
{
    RecordFields f;
    f.title = "A title of 35 characters, no pad!!";   // 34: one space of padding
    f.flags = 0x03;
    f.comment_count = 2;
    std::string art = "art\x1a";
    // The art, the block and the record form one buffer, so start, comment_lines and the comment
    // text are all checked against one file.
    std::string bytes = art + comment_block({"first line", std::string(64, 'x')}) + sauce_record(f);
    static SauceRecord record;
    ASSERT_TRUE(parse(bytes, record));
    EXPECT_STREQ(record.title, "A title of 35 characters, no pad!!");
    EXPECT_STREQ(record.author, "Author");
    EXPECT_STREQ(record.group, "Group");
    EXPECT_STREQ(record.date, "20240131");
    EXPECT_EQ(record.file_size, 1234u);
    EXPECT_EQ(record.data_type, 1);
    EXPECT_EQ(record.file_type, 1);
    EXPECT_EQ(record.tinfo[0], 80);
    EXPECT_EQ(record.tinfo[1], 25);
    EXPECT_EQ(record.tinfo[2], 0);
    EXPECT_EQ(record.tinfo[3], 0x1234);
    EXPECT_EQ(record.comment_count, 2);
    EXPECT_EQ(record.flags, 0x03);
    EXPECT_STREQ(record.font, "IBM VGA");
    // Two lines are read because the record announces 2 and a block of exactly 5 + 2*64 bytes lies
    // right before it.
    ASSERT_EQ(record.comment_lines, 2);
    EXPECT_STREQ(record.comments[0], "first line");
    // A full 64-character line with no padding comes back whole, so a comment holds 64 characters
    // plus a terminator.
    EXPECT_EQ(std::string(record.comments[1]), std::string(64, 'x'));
    // start is where the comment block begins, here 4, just after the art's 1Ah.
    EXPECT_EQ(record.start, static_cast<int>(art.size()));
    // Data type 1 with flag bit 0 set (0x03) asks for ice colours.
    EXPECT_TRUE(sauce_asks_ice_colours(record));
}

TEST(Sauce, TruncatedOversizedAndHostileRecords)
{
    struct RecordCase {
        const char *name;
        std::string bytes;
        bool found;
        int start;           // where the art ends, when found
        int comment_lines;
        std::string title;   // as read, when found
    };
    RecordFields many;
    many.comment_count = 255;
    RecordFields three;
    three.comment_count = 3;
    RecordFields one;
    one.comment_count = 1;
    RecordFields full;
    full.title = std::string(35, 'T');
    RecordFields hostile;
    hostile.title = std::string(35, '\xff');
    hostile.author = std::string("AB\0CD", 5);
    hostile.comment_count = 200;
    // An unmodified default record, for the cases that trim or extend the bytes around it.
    std::string record = sauce_record(RecordFields{});
    std::vector<std::string> lines(255, "line");
    // "a block of the wrong size" gives 2 lines where 1 is announced, so the block is not taken
    // and the art runs on to the record at 3 + 5 + 128. When more comments are announced than
    // bytes precede the record, the record is still found and its own offset is the start.
    const RecordCase cases[] = {
        {"nothing", "", false, 0, 0, ""},
        {"one byte short", record.substr(1), false, 0, 0, ""},
        {"the record alone", record, true, 0, 0, "Title"},
        {"another version", "SAUCE01" + record.substr(7), false, 0, 0, ""},
        {"a byte after the record", record + "x", false, 0, 0, ""},
        {"comments announced, none there", "art" + sauce_record(three), true, 3, 0, "Title"},
        {"more comments announced than the file holds", "ab" + sauce_record(many), true, 2, 0,
         "Title"},
        {"a block of the wrong size", "art" + comment_block({"a", "b"}) + sauce_record(one), true,
         3 + 5 + 128, 0, "Title"},
        {"255 comment lines", "art" + comment_block(lines) + sauce_record(many), true, 3, 255, "Title"},
        {"fields without padding", sauce_record(full), true, 0, 0, std::string(35, 'T')},
        {"hostile bytes", std::string(16325, '\xff') + sauce_record(hostile), true, 16325, 0,
         std::string(35, '\xff')},
    };
    // One record is reused for every case, so the title check after a miss shows that a failed
    // parse empties the record instead of keeping the last one.
    static SauceRecord read;
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(parse(c.bytes, read), c.found);
        if (!c.found) {
            EXPECT_EQ(read.title[0], 0);
            continue;
        }
        EXPECT_EQ(read.start, c.start);
        EXPECT_EQ(read.comment_lines, c.comment_lines);
        EXPECT_EQ(std::string(read.title), c.title);
    }
    ASSERT_TRUE(parse(std::string(16325, '\xff') + sauce_record(hostile), read));
    // A NUL inside a field ends the string, so "AB\0CD" reads as "AB".
    EXPECT_STREQ(read.author, "AB");   // cut at the NUL
}

TEST(Sauce, OnlyCharacterArtAsksForIceColours)
{
    RecordFields f;
    static SauceRecord record;
    for (unsigned char data_type = 0; data_type < 9; data_type++) {
        // 0x11 sets bit 0 as well, so for data type 1 it asks for ice colours; 0x02 does not.
        for (unsigned char flags : {0x00, 0x01, 0x02, 0x11}) {
            f.data_type = data_type;
            f.flags = flags;
            ASSERT_TRUE(parse(sauce_record(f), record));
            // Only data type 1 with flag bit 0 asks for ice colours, whatever the other bits hold.
            EXPECT_EQ(sauce_asks_ice_colours(record), data_type == 1 && (flags & 1) != 0)
                << int(data_type) << " " << int(flags);
        }
    }
}

// The art a file holds, how it is laid out, and the picture, cell by cell.
struct PreparedCase {
    const char *name;
    std::string bytes;
    // The kind the caller passes in, as if taken from the file name.
    ArtKind kind;     // as its name says
    bool forced;      // the kind was asked for
    // The kind prepare_art returns, which may differ from kind when the content or the record
    // decides.
    ArtKind layout;   // the layout it takes
    bool utf8;
    int rows;                        // canvas_rows
    std::vector<std::string> text;   // characters of the rows from 0; later rows blank
    int attribute;                   // of cell 0 of row 0, or -1
};

// Most ANSI inputs end with ESC[H: the cursor then stands at row 0, cell 0,
// and the last character stays in view however the layout ends.
const std::string home = "\x1b[H";

// Loads and prepares the bytes, checks the layout kind and the UTF-8 verdict, lays the art out,
// then compares every row it wrote. Text rows are trimmed of spaces with attribute 7, and ANSI
// rows of zero cells.
void expect_prepared(const PreparedCase &c)
{
    SCOPED_TRACE(c.name);
    load_bytes(c.bytes);
    EXPECT_EQ(prepare_art(c.kind, c.forced), c.layout);
    EXPECT_EQ(prepared_art.utf8, c.utf8);
    layout_prepared_art();
    EXPECT_EQ(canvas_rows, c.rows);
    bool text = c.layout == TextArt;
    for (int row = 0; row < canvas_dirty_rows; row++) {
        std::string expected = row < static_cast<int>(c.text.size()) ? c.text[row] : "";
        // A trailing ESC[H in the ANSI inputs keeps the last character from pushing the layout
        // past row 0.
        ASSERT_EQ(row_text(row, text ? ' ' : 0, text ? 7 : 0), expected) << "row " << row;
    }
    // -1 skips the attribute check; ESC[31m gives 4, ESC[32m gives 2 and ESC[m gives 7, each on a
    // black background.
    if (c.attribute >= 0) {
        EXPECT_EQ(attribute_at(0, 0), c.attribute);
    }
}

TEST(PreparedArt, WhereTheArtEnds)
{
    const std::string record = sauce_record(1, 1);
    const std::string text_record = sauce_record(1, 0);
    RecordFields with_comments;
    with_comments.comment_count = 2;
    const std::string commented = comment_block({"a comment", "another"}) + sauce_record(with_comments);
    // ANSI ends at the first 1Ah, so the "CD" after it is lost. In text an inner 1Ah stays as a
    // character, and only a run of 1Ah that reaches the end, a record or a comment block is cut. A
    // damaged record or a stray COMNT after such a run goes too. "AB\r\n" makes 2 rows, the second
    // empty.
    const PreparedCase cases[] = {
        {"ANSI ends at its first 1Ah", "AB" + home + "\x1a" "CD\x1a", AnsiArt, false, AnsiArt, false,
         1, {"AB"}, -1},
        {"ANSI ends at the record", "AB" + home + record, AnsiArt, false, AnsiArt, false, 1, {"AB"}, -1},
        {"ANSI ends at the comment block", "AB" + home + commented, AnsiArt, false, AnsiArt, false, 1,
         {"AB"}, -1},
        {"ANSI ends at a 1Ah before the record", "AB" + home + "\x1a" + record, AnsiArt, false,
         AnsiArt, false, 1, {"AB"}, -1},
        {"a 1Ah in text is a character", "A\x1a" "B", TextArt, false, TextArt, false, 1,
         {"A\x1a" "B"}, -1},
        {"a run of 1Ah to the end goes", "AB\x1a\x1a", TextArt, false, TextArt, false, 1, {"AB"}, -1},
        {"a run of 1Ah before a damaged record goes with it", "AB\x1aSAUCE00 damaged", TextArt, false,
         TextArt, false, 1, {"AB"}, -1},
        {"a run of 1Ah before a stray comment block goes with it", "AB\x1a\x1a" "COMNT words", TextArt,
         false, TextArt, false, 1, {"AB"}, -1},
        {"SAUCE00 without a 1Ah before it is text", "see SAUCE00", TextArt, false, TextArt, false, 1,
         {"see SAUCE00"}, -1},
        {"text ends at the record, the 1Ah run before it too", "AB\x1a\x1a" + text_record, TextArt,
         false, TextArt, false, 1, {"AB"}, -1},
        {"an inner 1Ah stays before a record", "A\x1a" "B" + text_record, TextArt, false, TextArt,
         false, 1, {"A\x1a" "B"}, -1},
        {"text ends at the comment block", "AB\r\n" + comment_block({"x"}) +
         [] { RecordFields f; f.file_type = 0; f.comment_count = 1; return sauce_record(f); }(),
         TextArt, false, TextArt, false, 2, {"AB"}, -1},
    };
    for (const PreparedCase &c : cases)
        expect_prepared(c);
}

TEST(PreparedArt, WhichLayoutATextNameTakes)
{
    // Any SGR sequence, even a bare ESC[m, switches a text-named file to ANSI. So does a record of
    // ANSI art, under which ESC[2C leaves two zero cells before X. A record of plain text,
    // sequences that set no colour, and an ESC cut off at the end keep it text. A kind that is
    // asked for overrides both the content and the record.
    const PreparedCase cases[] = {
        {"CR alone ends the line", "X\rY", TextArt, false, TextArt, false, 2, {"X", "Y"}, -1},
        {"a colour sequence makes it ANSI", "\x1b[31mX" + home, TextArt, false, AnsiArt, false, 1,
         {"X"}, 4},
        {"ESC [ m alone is a colour sequence", "\x1b[mX" + home, TextArt, false, AnsiArt, false, 1,
         {"X"}, 7},
        {"a record of ANSI art makes it ANSI", "\x1b[2CX" + home + sauce_record(1, 1), TextArt, false,
         AnsiArt, false, 1, {std::string("\0\0X", 3)}, -1},
        {"a record of plain text keeps it text", "\x1b[2CX" + sauce_record(1, 0), TextArt, false,
         TextArt, false, 1, {"\x1b[2CX"}, -1},
        {"sequences that set no colour keep it text", "\x1b[?7h\x1b[2JX", TextArt, false, TextArt,
         false, 1, {"\x1b[?7h\x1b[2JX"}, -1},
        {"an ESC at the very end keeps it text", "X\x1b[3", TextArt, false, TextArt, false, 1,
         {"X\x1b[3"}, -1},
        {"asked for as text it stays text", "\x1b[31mX", TextArt, true, TextArt, false, 1,
         {"\x1b[31mX"}, -1},
        {"asked for as ANSI a record of text does not matter", "\x1b[31mX" + home + sauce_record(1, 0),
         AnsiArt, true, AnsiArt, false, 1, {"X"}, 4},
        {"taken as ANSI it ends at its first 1Ah", "\x1b[32mA" + home + "\x1a" "B", TextArt, false,
         AnsiArt, false, 1, {"A"}, 2},
    };
    for (const PreparedCase &c : cases)
        expect_prepared(c);
}

TEST(PreparedArt, Utf8ArtInCodePage437)
{
    // Once all the art is valid UTF-8, each character maps to its CP437 glyph: é to 0x82, ← to
    // 0x1B, → to 0x1A, ╔═╗ to C9 CD BB. A glyph that lands on ESC, LF or TAB is drawn and never
    // acted on, and it ends an ESC [ sequence it falls into. A character with no glyph becomes
    // 0xFE. One invalid byte, an overlong form or a surrogate keeps the bytes as CP437, and so
    // does pure ASCII.
    const PreparedCase cases[] = {
        {"UTF-8 text", "\xc3\xa9\xe2\x86\x90\xe2\x86\x92\r\n\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97",
         TextArt, false, TextArt, true, 2, {"\x82\x1b\x1a", "\xc9\xcd\xbb"}, -1},
        {"a UTF-8 arrow left is a glyph, not an ESC", "\xe2\x86\x90[31mX" + home, AnsiArt, false,
         AnsiArt, true, 1, {"\x1b[31mX"}, 7},
        {"a UTF-8 inverse circle is a glyph, not an LF", "A\r\xe2\x97\x99" "B", TextArt, false,
         TextArt, true, 2, {"A", "\x0a" "B"}, -1},
        {"a UTF-8 circle is a glyph, not a TAB", "\xe2\x97\x8bX", TextArt, false, TextArt, true, 1,
         {"\x09X"}, -1},
        {"a UTF-8 arrow left ends a sequence and is a glyph", "\x1b[3\xe2\x86\x90" "CX", AnsiArt, false,
         AnsiArt, true, 1, {"\x1b" "CX"}, 7},
        {"ESC before a UTF-8 arrow left starts nothing", "\x1b\xe2\x86\x90[31mX", AnsiArt, false, AnsiArt,
         true, 1, {"\x1b\x1b[31mX"}, 7},
        {"a UTF-8 inverse circle after CR is a glyph, not an LF", "A\rB\xe2\x97\x99", AnsiArt, false,
         AnsiArt, true, 1, {"B\x0a"}, -1},
        {"no code page 437 glyph: the small square", "\xe2\x82\xac!", TextArt, false, TextArt, true, 1,
         {"\xfe!"}, -1},
        {"code page 437 lines are not UTF-8", "\xc4\xc4\xdb\xdb", TextArt, false, TextArt, false, 1,
         {"\xc4\xc4\xdb\xdb"}, -1},
        {"one invalid byte keeps code page 437", "\xc3\xa9\xff", TextArt, false, TextArt, false, 1,
         {"\xc3\xa9\xff"}, -1},
        {"an overlong form is not UTF-8", "\xc0\xaf\xc3\xa9", TextArt, false, TextArt, false, 1,
         {"\xc0\xaf\xc3\xa9"}, -1},
        {"a surrogate is not UTF-8", "\xed\xa0\x80", TextArt, false, TextArt, false, 1,
         {"\xed\xa0\x80"}, -1},
        {"ASCII alone is not UTF-8", "plain", TextArt, false, TextArt, false, 1, {"plain"}, -1},
        {"only the art counts, not the record", "\xc3\xa9" + sauce_record(1, 0), TextArt, false,
         TextArt, true, 1, {"\x82"}, -1},
    };
    for (const PreparedCase &c : cases)
        expect_prepared(c);
}

TEST(PreparedArt, FactsOfTheRecord)
{
    RecordFields f;
    f.flags = 1;
    load_bytes("X" + sauce_record(f));
    prepare_art(AnsiArt, false);
    EXPECT_TRUE(prepared_art.has_sauce);
    EXPECT_TRUE(prepared_art.ice_colours);
    // file_length keeps the whole file, 1 + 128, while load_length is cut to the single byte of
    // art.
    EXPECT_EQ(prepared_art.file_length, 129);
    EXPECT_EQ(load_length, 1);
    // Prepared once: a second call changes nothing.
    EXPECT_EQ(prepare_art(TextArt, true), AnsiArt);
    EXPECT_EQ(load_length, 1);

    // A new load forgets the record before.
    load_bytes("X");
    EXPECT_FALSE(prepared_art.has_sauce);
    prepare_art(AnsiArt, false);
    EXPECT_FALSE(prepared_art.has_sauce);
    EXPECT_FALSE(prepared_art.ice_colours);
}

}  // namespace
