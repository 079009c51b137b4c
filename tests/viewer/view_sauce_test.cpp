// What a file's SAUCE record changes in the view: blink or bright backgrounds
// as the record asks, b to toggle them, i for the SAUCE box; and the box's
// content, drawn from records made here and from real art.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "corpus_path.h"

#include "art/load_file.h"
#include "art/prepared_art.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"
#include "viewer/help_box.h"
#include "viewer/key_help.h"
#include "viewer/sauce_box.h"
#include "viewer/view.h"
#include "viewer/view_file.h"

namespace {

struct Record {
    const char *title = "";
    const char *author = "";
    const char *group = "";
    const char *date = "";
    unsigned file_size = 0;
    unsigned char data_type = 1;
    unsigned char file_type = 1;
    unsigned short tinfo[4] = {80, 25, 0, 0};
    unsigned char flags = 0;
    std::vector<std::string> comments;
};

void put_field(std::string &to, const char *text, size_t size)
{
    std::string field(text);
    field.resize(size, ' ');
    to += field;
}

void put_little(std::string &to, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        to += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The art, an end-of-file mark, the comment block and the 128-byte record.
std::string with_record(const std::string &art, const Record &r)
{
    std::string file = art + '\x1A';
    if (!r.comments.empty()) {
        file += "COMNT";
        for (const std::string &line : r.comments)
            put_field(file, line.c_str(), 64);
    }
    file += "SAUCE00";
    put_field(file, r.title, 35);
    put_field(file, r.author, 20);
    put_field(file, r.group, 20);
    put_field(file, r.date, 8);
    put_little(file, r.file_size, 4);
    file += static_cast<char>(r.data_type);
    file += static_cast<char>(r.file_type);
    for (unsigned short value : r.tinfo)
        put_little(file, value, 2);
    file += static_cast<char>(r.comments.size());
    file += static_cast<char>(r.flags);
    file += std::string(22, '\0');
    return file;
}

// Loads and lays out `file` as the viewer does, and readies the screen with
// the scripted keys.
void view_bytes(const std::string &file, const std::vector<int> &keys)
{
    load_memory(reinterpret_cast<const unsigned char *>(file.data()), static_cast<long long>(file.size()));
    prepare_art(AnsiArt, false);
    layout_prepared_art();
    test_host_reset();
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    for (size_t i = 0; i < keys.size(); i++)
        test_host_add_keystroke(keys[i], static_cast<int>(i) * 2);
    run_view();
}

// Blink enabled in each retrace frame, as a string of 'b' (blink) and 'i' (iCE).
std::string blink_by_frame()
{
    std::string modes;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame != nullptr && frame->cause == FrameAtRetrace)
            modes += frame->blink_enabled ? 'b' : 'i';
    }
    return modes;
}

// The characters of screen row `row` in a recorded frame (or the text memory).
std::string row_text(const unsigned char *memory, int row)
{
    std::string text;
    for (int column = 0; column < screen_columns; column++)
        text += static_cast<char>(memory[row * row_bytes + column * 2]);
    return text;
}

bool shows(const unsigned char *memory, const std::string &wanted)
{
    for (int row = 0; row < screen_rows; row++)
        if (row_text(memory, row).find(wanted) != std::string::npos)
            return true;
    return false;
}

// The frames that show the box: the one presented as it waits for its key.
std::vector<const RecordedFrame *> frames_with_box()
{
    std::vector<const RecordedFrame *> frames;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame != nullptr && shows(frame->memory, " any key closes this box "))
            frames.push_back(frame);
    }
    return frames;
}

const std::string blinking_art = "\x1B[5;41mXX";   // blinking on red, or on light red

TEST(ViewSauce, BlinkOrBrightBackgroundsAsTheRecordAsks)
{
    Record non_blink;
    non_blink.flags = 0x01;
    Record blink_record;
    Record not_character_art;   // flags bit 0 means something else for bitmaps
    not_character_art.data_type = 2;
    not_character_art.flags = 0x01;
    struct Case {
        const char *what;
        std::string file;
        bool blink_enabled;
    };
    const Case cases[] = {
        {"non-blink record", with_record(blinking_art, non_blink), false},
        {"record with blink", with_record(blinking_art, blink_record), true},
        {"no record", blinking_art, true},
        {"the flag on a bitmap record", with_record(blinking_art, not_character_art), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        view_bytes(c.file, {keystroke_escape});
        EXPECT_EQ(blink_by_frame(), c.blink_enabled ? "b" : "i");
        EXPECT_TRUE(vga_blink_enabled()) << "leaving the view enables blink again";
    }
}

TEST(ViewSauce, LowerCaseBTogglesBlinkForThePictureShown)
{
    Record non_blink;
    non_blink.flags = 0x01;
    view_bytes(with_record(blinking_art, non_blink), {'b', 'b', 'b', keystroke_escape});
    EXPECT_EQ(blink_by_frame(), "ibiibb");
    EXPECT_TRUE(vga_blink_enabled());

    // Neither the capital nor an extended key with the same low 8 bits, nor
    // one whose low 8 bits are the capital's, does anything.
    for (int keystroke : {int{'B'}, 0x6200, 0x4200}) {
        SCOPED_TRACE(keystroke);
        view_bytes(blinking_art, {keystroke, keystroke_escape});
        EXPECT_EQ(blink_by_frame(), "bb");
    }
}

TEST(ViewSauce, LowerCaseIShowsTheBoxUntilAnyKey)
{
    Record record;
    record.title = "Night Orchard";
    record.author = "quince";
    record.group = "tarvok";
    record.date = "19960704";
    record.file_size = 12345;
    record.comments = {"first comment", "second comment"};
    // The Esc closes the box and does not end the view; the second one does.
    view_bytes(with_record(blinking_art, record), {'i', keystroke_escape, keystroke_escape});
    std::vector<const RecordedFrame *> waits = frames_with_box();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0]->cause, FrameBeforeKeyRead);
    EXPECT_TRUE(shows(waits[0]->memory, "Title   Night Orchard"));
    EXPECT_TRUE(shows(waits[0]->memory, "second comment"));
    EXPECT_EQ(test_host_keystrokes_left(), 0);
    EXPECT_EQ(test_host_unscripted_reads(), 0);
    // After the box, the picture alone again.
    const RecordedFrame *last = test_host_frame(test_host_frame_count() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(shows(last->memory, "Night Orchard"));
    EXPECT_EQ(last->memory[1], 0xC7) << "the picture's first cell, blinking on red";

    view_bytes(blinking_art, {'i', 'x', keystroke_escape});
    waits = frames_with_box();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_TRUE(shows(waits[0]->memory, "This file has no SAUCE record."));

    // The capital I is Page Up, as ever; an extended key with 69h does nothing.
    for (int keystroke : {int{'I'}, 0x6900}) {
        view_bytes(with_record(blinking_art, record), {keystroke, keystroke_escape});
        EXPECT_TRUE(frames_with_box().empty()) << keystroke;
    }
}

class SauceBox : public testing::Test {
protected:
    void SetUp() override
    {
        test_host_reset();
        set_video_mode(text_mode);
        map_video_memory();
        // A picture of '.' on blue, to see what the box leaves alone.
        for (int offset = 0; offset < window_bytes; offset += 2) {
            video_memory[offset] = '.';
            video_memory[offset + 1] = 0x17;
        }
    }

    // The rows holding the box, each cut to the box's columns.
    std::vector<std::string> box_rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < screen_rows; row++) {
            std::string text = row_text(video_memory, row);
            size_t left = text.find_first_not_of('.');
            if (left == std::string::npos)
                continue;
            size_t right = text.find_last_not_of('.');
            rows.push_back(text.substr(left, right - left + 1));
        }
        return rows;
    }
};

TEST_F(SauceBox, EveryFieldAndEveryCommentLine)
{
    Record r;
    r.title = "Caf\x82 \x01";   // code page 437: an e acute and a smiling face
    r.author = "quince";
    r.group = "tarvok";
    r.date = "19960704";
    r.file_size = 1234567;
    r.tinfo[1] = 125;
    r.comments = {"one", "", "three"};
    SauceRecord record;
    std::string file = with_record("x", r);
    ASSERT_TRUE(parse_sauce(reinterpret_cast<const unsigned char *>(file.data()),
                            static_cast<int>(file.size()), record));
    draw_sauce_box(&record);
    std::vector<std::string> rows = box_rows();
    auto inner = [&](size_t i) { return rows[i].substr(2, rows[i].size() - 4); };
    const std::string expected[] = {
        "",
        "Title   Caf\x82 \x01",
        "Author  quince",
        "Group   tarvok",
        "Date    1996-07-04",
        "Size    1,234,567 bytes, 80 columns, 125 lines",
        "Font    IBM VGA",
        "Width   9 pixels (record: legacy)",
        "Aspect  square pixels (record: legacy)",
        "",
        "one",
        "",
        "three",
        "",
    };
    ASSERT_EQ(rows.size(), std::size(expected) + 2);
    for (size_t i = 0; i < std::size(expected); i++) {
        std::string line = inner(i + 1);
        EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), expected[i]) << i;
    }
    // Framed in the panel's dark grey, titled, and centred on the screen.
    EXPECT_EQ(rows.front().front(), '\xDA');
    EXPECT_EQ(rows.back().back(), '\xD9');
    EXPECT_NE(rows.front().find(" SAUCE "), std::string::npos);
    EXPECT_NE(rows.back().find(" any key closes this box "), std::string::npos);
    int top = (screen_rows - static_cast<int>(rows.size())) / 2;
    int left = static_cast<int>(row_text(video_memory, top).find('\xDA'));
    EXPECT_EQ(video_memory[top * row_bytes + left * 2 + 1], 0x08);
    EXPECT_EQ(left, (screen_columns - static_cast<int>(rows.front().size())) / 2);
}

// The width line names the width and what set it; on a wide screen the box
// stands in its middle.
TEST_F(SauceBox, TheWidthAndWhereItCameFrom)
{
    SauceRecord record = {};
    const struct {
        PictureWidth width;
        const char *line;
    } cases[] = {
        {{132, WidthFromSauce}, "Columns 132, as the record asks"},
        {{40, WidthAsked}, "Columns 40, as --columns asks"},
        {{80, WidthDefault}, "Columns 80, the usual"},
    };
    for (const auto &c : cases) {
        SetUp();
        draw_sauce_box(&record, &c.width);
        std::vector<std::string> rows = box_rows();
        bool found = false;
        for (const std::string &row : rows)
            found = found || row.find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.line;
    }
    SetUp();
    set_screen_size(200, screen_rows);
    PictureWidth wide = {200, WidthFromSauce};
    draw_sauce_box(nullptr, &wide);
    int top = -1;
    int left = -1;
    for (int row = 0; row < screen_rows && top < 0; row++)
        for (int column = 0; column < 200 && top < 0; column++)
            if (video_memory[row * 400 + column * 2] == 0xDA)
                top = row, left = column;
    ASSERT_GE(top, 0);
    int right = left;
    while (video_memory[top * 400 + right * 2] != 0xBF)
        right++;
    EXPECT_EQ(left, (200 - (right - left + 1)) / 2);
}

TEST_F(SauceBox, ManyCommentsAreCountedAndNothingLeavesTheScreen)
{
    Record r;
    r.title = "A title of the full thirty-five ch.";
    r.date = "1996";   // not CCYYMMDD: shown as written
    r.data_type = 2;   // a bitmap: its TInfo counts pixels, not cells
    for (int i = 0; i < 255; i++)
        r.comments.push_back(std::string(64, static_cast<char>('A' + i % 26)));
    SauceRecord record;
    std::string file = with_record("x", r);
    ASSERT_TRUE(parse_sauce(reinterpret_cast<const unsigned char *>(file.data()),
                            static_cast<int>(file.size()), record));
    draw_sauce_box(&record);
    std::vector<std::string> rows = box_rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(screen_rows));
    EXPECT_NE(rows[5].find("Date    1996 "), std::string::npos);
    EXPECT_NE(rows[6].find("Size    0 bytes "), std::string::npos);
    EXPECT_NE(rows[8].find(std::string(64, 'A')), std::string::npos);
    EXPECT_NE(rows[21].find(std::string(64, 'N')), std::string::npos);
    EXPECT_NE(rows[22].find("(241 more comment lines)"), std::string::npos);
    // The row below the screen stays as it was.
    for (int offset = frame_bytes; offset < window_bytes; offset += 2)
        ASSERT_EQ(video_memory[offset], '.') << offset;
}

TEST_F(SauceBox, BothBoxesKeepTheirFrameWhole)
{
    // The help box holds the view's b and i among its lines: every line is
    // shown whole, and the frame stays whole within the screen.
    Record r;
    r.title = "A title of the full thirty-five ch.";
    r.comments = {std::string(64, 'x')};
    SauceRecord record;
    std::string file = with_record("x", r);
    ASSERT_TRUE(parse_sauce(reinterpret_cast<const unsigned char *>(file.data()),
                            static_cast<int>(file.size()), record));
    for (int which = 0; which < 2; which++) {
        SCOPED_TRACE(which == 0 ? "help box" : "SAUCE box");
        SetUp();
        if (which == 0)
            draw_help_box();
        else
            draw_sauce_box(&record);
        std::vector<std::string> rows = box_rows();
        ASSERT_GE(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); i++) {
            const char *left = i == 0 ? "\xDA" : i + 1 == rows.size() ? "\xC0" : "\xB3";
            const char *right = i == 0 ? "\xBF" : i + 1 == rows.size() ? "\xD9" : "\xB3";
            EXPECT_EQ(rows[i].front(), left[0]) << i;
            EXPECT_EQ(rows[i].back(), right[0]) << i;
            EXPECT_EQ(rows[i].size(), rows[0].size()) << i;
        }
        for (int i = 0; which == 0 && i < help_line_count; i++)
            EXPECT_TRUE(shows(video_memory, help_lines[i].action)) << help_lines[i].action;
        // Whole on the shortest terminal the panel is shown on (21 rows).
        if (which == 0) {
            EXPECT_LE(rows.size(), 21u);
        }
    }
}

// Real art: a record with its comment lines, and a file without one.
TEST(SauceBoxCorpus, RecordsOfRealFiles)
{
    SKIP_WITHOUT_CORPUS();
    struct Case {
        const char *file;
        const char *shown;
    };
    const Case cases[] = {
        {"ans/sx__ACID0894.ANS", "Title   ACiD 1994 Member/Board Listing"},
        {"ans/sx__ACID0894.ANS", "after a blank line"},
        {"txt/rt__sauce.txt", "Any comments go here."},
        {"txt/rt__cp-437-all-characters.txt", "This file has no SAUCE record."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(QUINCE_CORPUS_DIR) + "/" + c.file;
        ASSERT_EQ(load_file(path.c_str()), 0);
        prepare_art(TextArt, false);
        test_host_reset();
        set_video_mode(text_mode);
        map_video_memory();
        draw_sauce_box(prepared_art.has_sauce ? &prepared_art.sauce : nullptr);
        EXPECT_TRUE(shows(video_memory, c.shown));
    }
}

}  // namespace
