// The scrolling view on the scripted test host: what each retrace frame shows
// (the Canvas row at the top and the row scan) for each key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"
#include "viewer/view.h"
#include "viewer/view_file.h"

namespace {

struct Shown {
    int top;    // Canvas row on the first line
    int scan;   // preset row scan in effect
    bool operator==(const Shown &other) const = default;
};

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << "{row " << shown.top << ", scan " << shown.scan << "}";
}

struct Key {
    int keystroke;
    int after_retraces;   // waiting from this retrace on
};

// The rows of a picture of `rows` rows and the window below it carry their
// own numbers in their first three cells.
void tag_canvas_rows(int rows)
{
    canvas_start(0, 0, default_picture_columns);
    int tagged = rows + window_bytes / row_bytes;
    ASSERT_TRUE(canvas_reach_row((tagged < canvas_row_capacity ? tagged : canvas_row_capacity) - 1));
    for (int row = 0; row < canvas_dirty_rows; row++) {
        unsigned char *cells = Canvas + row * canvas_row_bytes;
        for (int i = 0; i < canvas_row_bytes; i++)
            cells[i] = 0x07;
        cells[0] = static_cast<unsigned char>(row & 0xFF);
        cells[2] = static_cast<unsigned char>(row >> 8 & 0xFF);
        cells[4] = static_cast<unsigned char>(row >> 16);
    }
}

int row_tag(const unsigned char *row) { return row[0] | row[2] << 8 | row[4] << 16; }

void start_screen(const std::vector<Key> &keys)
{
    test_host_reset();
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    for (const Key &key : keys)
        test_host_add_keystroke(key.keystroke, key.after_retraces);
}

// The retrace frames of one run_view over a picture of `rows` rows, on a host
// showing `shown_rows` rows; every one must be a whole window of 26
// consecutive rows.
std::vector<Shown> view_frames(int rows, const std::vector<Key> &keys, int shown_rows = screen_rows)
{
    tag_canvas_rows(rows);
    canvas_rows = rows;
    start_screen(keys);
    test_host_set_shown_rows(shown_rows);
    run_view();
    std::vector<Shown> shown;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame == nullptr || frame->cause != FrameAtRetrace)
            continue;
        int top = row_tag(frame->memory);
        for (int line = 1; line <= screen_rows && top + line < canvas_row_capacity; line++)
            EXPECT_EQ(row_tag(frame->memory + line * row_bytes), top + line) << "frame " << i;
        shown.push_back({top, frame->row_scan});
    }
    EXPECT_EQ(vga_row_scan(), 0);
    return shown;
}

using Frames = std::vector<Shown>;

Frames operator+(Frames a, const Frames &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Frames still(int top, int count) { return Frames(static_cast<size_t>(count), Shown{top, 0}); }
Frames glide_down(int top) { return {{top, 0}, {top, 3}, {top, 6}, {top, 9}, {top, 12}}; }
Frames glide_up(int top) { return {{top, 15}, {top, 12}, {top, 9}, {top, 6}, {top, 3}, {top, 0}}; }

Frames roll(int from, int to)
{
    Frames frames;
    for (int top = from; from <= to ? top <= to : top >= to; top += from <= to ? 1 : -1)
        frames.push_back({top, 0});
    return frames;
}

constexpr int down = keystroke_down;
constexpr int up = keystroke_up;
constexpr int page_down = keystroke_page_down;
constexpr int page_up = keystroke_page_up;
constexpr int escape = keystroke_escape;

TEST(View, DownGlidesOneRowInSixFrames)
{
    Frames frames = view_frames(100, {{down, 0}, {escape, 10}});
    EXPECT_EQ(frames, still(0, 1) + glide_down(0) + still(1, 4));
}

TEST(View, UpGlidesOneRowInSevenFrames)
{
    Frames frames = view_frames(100, {{down, 0}, {up, 7}, {escape, 20}});
    EXPECT_EQ(frames, still(0, 1) + glide_down(0) + still(1, 1) + glide_up(0) + still(0, 7));
}

TEST(View, PageDownRollsAScreenfulInTwentySevenFrames)
{
    Frames frames = view_frames(100, {{page_down, 0}, {escape, 40}});
    EXPECT_EQ(frames, still(0, 1) + roll(0, 25) + still(25, 13));
}

TEST(View, PagesStopAtTheLastFullScreen)
{
    // 40 rows: PgDn stops at row 15 after 16 windows, and PgUp rolls back.
    Frames frames = view_frames(40, {{page_down, 0}, {page_up, 18}, {escape, 40}});
    EXPECT_EQ(frames, still(0, 1) + roll(0, 15) + still(15, 1) + roll(15, 0) + still(0, 6));
}

TEST(View, APictureThatFitsOnTheScreenDoesNotMove)
{
    for (int rows : {0, 1, 25}) {
        SCOPED_TRACE(rows);
        // Up and Down do nothing; PgDn and PgUp show the window once more.
        Frames frames = view_frames(rows, {{down, 0}, {up, 2}, {page_down, 3}, {page_up, 5},
                                           {escape, 8}});
        EXPECT_EQ(frames, still(0, 8));
    }
}

TEST(View, TopAndBottomStopTheMoves)
{
    // 26 rows: one Down is possible, a second does nothing, PgDn at the
    // bottom shows one frame; Up at the top does nothing, PgUp shows one.
    Frames frames = view_frames(26, {{down, 0}, {down, 7}, {page_down, 8}, {up, 10},
                                     {up, 17}, {page_up, 18}, {escape, 22}});
    EXPECT_EQ(frames, still(0, 1) + glide_down(0) + still(1, 1) + still(1, 1) +
                          still(1, 2) + glide_up(0) + still(0, 1) + still(0, 1) + still(0, 4));
}

TEST(View, OnlyTheLastKeyOfAPollCounts)
{
    // Up, PgDn and Down arrive during a step: only Down acts, at the next poll.
    Frames frames = view_frames(100, {{down, 0}, {up, 3}, {page_down, 3}, {down, 3},
                                      {escape, 15}});
    EXPECT_EQ(frames, still(0, 1) + glide_down(0) + still(1, 1) + glide_down(1) + still(2, 3));
    EXPECT_EQ(test_host_keystrokes_left(), 0);
}

TEST(View, EscOrEnterEndsTheViewOnlyWhenReadLast)
{
    struct PollCase {
        const char *name;
        std::vector<Key> keys;
        Frames expected;
    };
    const PollCase cases[] = {
        {"Esc alone", {{escape, 0}}, still(0, 1)},
        {"Enter alone", {{keystroke_enter, 0}}, still(0, 1)},
        {"Down then Esc", {{down, 0}, {escape, 0}}, still(0, 1)},
        {"Esc then Down", {{escape, 0}, {down, 0}, {escape, 9}},
         still(0, 1) + glide_down(0) + still(1, 3)},
        {"a key later", {{escape, 4}}, still(0, 4)},
    };
    for (const PollCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view_frames(100, c.keys), c.expected);
    }
}

TEST(View, OnlyTheLowEightBitsOfAKeyCount)
{
    struct KeyCase {
        const char *name;
        int keystroke;
        Frames expected;   // with Esc at retrace 12
    };
    const KeyCase cases[] = {
        {"P is Down", 'P', still(0, 1) + glide_down(0) + still(1, 6)},
        {"an extended key whose scan code is p is nothing", 0x7000, still(0, 12)},
        {"Q is Page Down, rolling on past the Esc", 'Q', still(0, 1) + roll(0, 25) + still(25, 1)},
        {"extended scan code 13 is Enter", 0x0D00, still(0, 1)},
        {"extended scan code 27 is Esc", 0x1B00, still(0, 1)},
        {"G is the bottom (as in less), not Home", 'G', still(0, 1) + still(75, 11)},
        {"O is not End", 'O', still(0, 12)},
        {"; is not F1", ';', still(0, 12)},
        {"q ends the view", 'q', still(0, 1)},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view_frames(100, {{c.keystroke, 0}, {escape, 12}}), c.expected);
    }
    // H and I act as Up and Page Up.
    EXPECT_EQ(view_frames(100, {{down, 0}, {'H', 7}, {escape, 14}}),
              still(0, 1) + glide_down(0) + still(1, 1) + glide_up(0) + still(0, 1));
    EXPECT_EQ(view_frames(100, {{page_down, 0}, {'I', 28}, {escape, 55}}),
              still(0, 1) + roll(0, 25) + still(25, 1) + roll(25, 0) + still(0, 1));
}

TEST(View, HomeAndEndRollWithinASecondOrGoAtOnce)
{
    constexpr int home = keystroke_home;
    constexpr int end = keystroke_end;
    // The bottom 70 rows away rolls there in 71 frames; 71 rows away it is there at once.
    EXPECT_EQ(view_frames(95, {{end, 0}, {home, 73}, {escape, 146}}),
              still(0, 1) + roll(0, 70) + still(70, 1) + roll(70, 0) + still(0, 2));
    EXPECT_EQ(view_frames(96, {{end, 0}, {home, 3}, {escape, 6}}),
              still(0, 1) + still(71, 2) + still(0, 3));
    // Already there: one frame, as Page Up at the top.
    EXPECT_EQ(view_frames(40, {{home, 0}, {escape, 3}}), still(0, 3));
}

TEST(View, TheBottomAndThePagesFollowTheRowsShown)
{
    // 24 rows shown: Page Down moves 24 rows, the bottom is row 76 of 100,
    // and Down stops there.
    EXPECT_EQ(view_frames(100, {{page_down, 0}, {escape, 30}}, 24),
              still(0, 1) + roll(0, 24) + still(24, 4));
    EXPECT_EQ(view_frames(100, {{keystroke_end, 0}, {down, 2}, {escape, 4}}, 24),
              still(0, 1) + still(76, 3));
    // 20 rows shown: a picture of 21 rows has one Down, not none.
    EXPECT_EQ(view_frames(21, {{down, 0}, {down, 7}, {escape, 9}}, 20),
              still(0, 1) + glide_down(0) + still(1, 3));
    EXPECT_EQ(test_host_rows_needed(), 1);
}

TEST(View, ThePagersKeysMoveAsTheirOwn)
{
    struct PagerCase {
        const char *name;
        std::vector<Key> keys;   // Esc follows at retrace 40
        Frames expected;
    };
    const PagerCase cases[] = {
        {"Space pages down", {{' ', 0}}, still(0, 1) + roll(0, 25) + still(25, 13)},
        {"f pages down", {{'f', 0}}, still(0, 1) + roll(0, 25) + still(25, 13)},
        {"j glides down", {{'j', 0}}, still(0, 1) + glide_down(0) + still(1, 34)},
        {"k glides up", {{'j', 0}, {'k', 7}},
         still(0, 1) + glide_down(0) + still(1, 1) + glide_up(0) + still(0, 27)},
        {"G goes to the bottom at once", {{'G', 0}}, still(0, 1) + still(75, 39)},
        {"g goes to the top", {{'G', 0}, {'g', 3}}, still(0, 1) + still(75, 2) + still(0, 37)},
    };
    for (const PagerCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Key> keys = c.keys;
        keys.push_back({escape, 40});
        EXPECT_EQ(view_frames(100, keys), c.expected);
    }
}

// The `width` cells at the right end of a text memory row, as characters.
std::string row_end(const unsigned char *row, int width)
{
    std::string characters;
    for (int cell = screen_columns - width; cell < screen_columns; cell++)
        characters += static_cast<char>(row[2 * cell]);
    return characters;
}

TEST(View, TheRowsShownStandInTheCornerForASecondAfterAMove)
{
    const std::string note = " rows 2-26 of 100 ";
    Frames frames = view_frames(100, {{down, 0}, {escape, 90}});
    ASSERT_EQ(frames, still(0, 1) + glide_down(0) + still(1, 84));
    std::vector<const RecordedFrame *> retraces;
    for (int i = 0; i < test_host_frame_count(); i++)
        if (test_host_frame(i)->cause == FrameAtRetrace)
            retraces.push_back(test_host_frame(i));
    int width = static_cast<int>(note.size());
    EXPECT_NE(row_end(retraces[0]->memory, width), note);
    // While the picture glides, the note stands on the row the top line
    // mostly shows, so that it does not move with the picture.
    for (int frame = 1; frame <= 5; frame++) {
        const RecordedFrame *shown = retraces[static_cast<size_t>(frame)];
        int row = shown->row_scan >= 8 ? 1 : 0;
        EXPECT_EQ(row_end(shown->memory + row * row_bytes, width), note) << "frame " << frame;
    }
    EXPECT_EQ(row_end(retraces[70]->memory, width), note);
    EXPECT_NE(row_end(retraces[72]->memory, width), note);

    // A Page Down counts the rows as it rolls; b says what bit 7 now means.
    view_frames(100, {{page_down, 0}, {'b', 30}, {escape, 33}});
    std::vector<std::string> corners;
    for (int i = 0; i < test_host_frame_count(); i++)
        if (test_host_frame(i)->cause == FrameAtRetrace)
            corners.push_back(row_end(test_host_frame(i)->memory, 30));
    auto ends_with = [](const std::string &text, const std::string &end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(ends_with(corners[2], " rows 2-26 of 100 ")) << corners[2];
    EXPECT_TRUE(ends_with(corners[26], " rows 26-50 of 100 ")) << corners[26];
    EXPECT_TRUE(ends_with(corners[31], " iCE colours ")) << corners[31];
}

TEST(View, F1ShowsTheHelpOverThePictureUntilAKey)
{
    // The key that closes the box is taken by it: the view does not move.
    Frames frames = view_frames(100, {{keystroke_f1, 0}, {down, 5}, {escape, 8}});
    EXPECT_EQ(frames, still(0, 8));
    bool help_shown = false;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame->cause != FrameBeforeKeyRead)
            continue;
        std::string characters;
        for (int cell = 0; cell < frame_bytes; cell += 2)
            characters += static_cast<char>(frame->memory[cell]);
        help_shown = help_shown || characters.find("quince keys") != std::string::npos;
    }
    EXPECT_TRUE(help_shown);
    EXPECT_EQ(test_host_keystrokes_left(), 0);
}

TEST(View, TheBottomOfAFullCanvasReadsNothingBeyondIt)
{
    // The last full screen of the tallest picture: the 26th row of its window
    // lies past the Canvas, and shows blank.
    tag_canvas_rows(canvas_row_capacity);
    canvas_rows = canvas_row_capacity;
    start_screen({});
    int bottom = (canvas_row_capacity - screen_rows) * row_bytes;
    roll_down(bottom, bottom);
    EXPECT_EQ(row_tag(video_memory), canvas_row_capacity - screen_rows);
    EXPECT_EQ(row_tag(video_memory + (screen_rows - 1) * row_bytes), canvas_row_capacity - 1);
    for (int i = 0; i < row_bytes; i++)
        ASSERT_EQ(video_memory[frame_bytes + i], 0) << "byte " << i << " of the 26th row";
}

class ViewFile : public testing::Test {
protected:
    void SetUp() override
    {
        path = "/tmp/quince-view-" + std::to_string(getpid()) + ".txt";
        FILE *file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        for (int line = 0; line < 100; line++)
            std::fprintf(file, "line %d\r\n", line);
        std::fclose(file);
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
};

std::string first_line_shown()
{
    return std::string(reinterpret_cast<const char *>(video_memory), 14);
}

TEST_F(ViewFile, EveryViewingStartsAtTheTop)
{
    start_screen({{page_down, 0}, {escape, 30}});
    view_file(path.c_str(), TextArt);
    EXPECT_EQ(first_line_shown(), std::string("l\ai\an\ae\a \a2\a5\a"));

    start_screen({{escape, 0}});
    view_file(path.c_str(), TextArt);
    ASSERT_GE(test_host_frame_count(), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(test_host_frame(0)->memory), 14),
              std::string("l\ai\an\ae\a \a0\a \a"));
}

TEST_F(ViewFile, ShowsTheArtAsPrepared)
{
    // A text name with a colour sequence, a 1Ah and a record after it: the
    // screen shows the ANSI layout of the art alone, as quince-render does.
    std::string art = "/tmp/quince-view-" + std::to_string(getpid()) + ".asc";
    FILE *file = std::fopen(art.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string bytes = "\x1b[31mRED\x1b[H\x1a" "SAUCE00";
    bytes.resize(bytes.size() + 121, ' ');
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    start_screen({{escape, 0}});
    view_file(art.c_str(), TextArt);
    std::remove(art.c_str());
    ASSERT_GE(test_host_frame_count(), 1);
    const unsigned char *shown = test_host_frame(0)->memory;
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(shown), 8), std::string("R\4E\4D\4\0\0", 8));
    for (int i = row_bytes; i < window_bytes; i++)
        ASSERT_EQ(shown[i], 0) << "byte " << i;
}

TEST_F(ViewFile, AFileThatCannotBeReadShowsNothing)
{
    for (const char *name : {"/tmp/quince-no-such-file.ans", "/tmp"}) {
        start_screen({{escape, 0}});
        view_file(name, AnsiArt);
        EXPECT_EQ(test_host_frame_count(), 0) << name;
        EXPECT_EQ(test_host_keystrokes_left(), 1) << name;
    }
}

}  // namespace
