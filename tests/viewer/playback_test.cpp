// Playback: the pace over whole files, and the loop on the scripted test host
// (what each retrace frame shows, the keys, the cursor).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/playback_pace.h"
#include "art/prepared_art.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"
#include "viewer/playback.h"
#include "viewer/view.h"

namespace {

constexpr int frames_per_second = 70;

struct Key {
    int keystroke;
    int after_retraces;   // waiting from this retrace on
};

void start_screen(const std::vector<Key> &keys)
{
    test_host_reset();
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    for (const Key &key : keys)
        test_host_add_keystroke(key.keystroke, key.after_retraces);
}

// Letters x on the screen (the played art is made of them).
int written_cells(const unsigned char *memory)
{
    int count = 0;
    for (int offset = 0; offset < frame_bytes; offset += 2)
        count += memory[offset] == 'x';
    return count;
}

// The end of the screen's top row as text.
std::string top_right(const unsigned char *memory, int cells)
{
    std::string text;
    for (int cell = screen_columns - cells; cell < screen_columns; cell++)
        text += static_cast<char>(memory[2 * cell]);
    return text;
}

// Characters on the screen at each retrace frame.
std::vector<int> written_per_retrace()
{
    std::vector<int> written;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame != nullptr && frame->cause == FrameAtRetrace)
            written.push_back(written_cells(frame->memory));
    }
    return written;
}

// Plays `length` letters x (no line ends: 1,999 fill the screen but for one
// cell, without scrolling) from `speed` on.
std::vector<int> play_letters(int length, int speed, const std::vector<Key> &keys)
{
    load_bytes(std::string(static_cast<size_t>(length), 'x'));
    start_screen(keys);
    playback_speed = speed;
    play_in_view(TextArt, length, false);
    return written_per_retrace();
}

TEST(PlaybackPace, EveryByteArrivesOnceAndEachSecondBringsExactlyItsShare)
{
    constexpr int length = 636783;   // the largest corpus file
    for (int speed : {300, 28800, 115200}) {
        SCOPED_TRACE(speed);
        int least = speed / (10 * frames_per_second);
        int most = least + (speed % (10 * frames_per_second) != 0);
        PlaybackPace pace = {speed, frames_per_second, 0, 0};
        int position = 0;
        while (position < length) {
            pace.ticks++;
            int next = paced_position(pace, length);
            int fed = next - position;
            if (next < length) {
                ASSERT_TRUE(fed >= least && fed <= most) << "frame " << pace.ticks << ": " << fed;
            }
            // No drift: every whole second ends on exactly speed / 10 bytes a second.
            if (pace.ticks % frames_per_second == 0 && next < length) {
                ASSERT_EQ(next, pace.ticks / frames_per_second * speed / 10) << "frame " << pace.ticks;
            }
            position = next;
        }
        EXPECT_EQ(position, length);
        long long bits = 10LL * length;
        EXPECT_EQ(pace.ticks, (bits * frames_per_second + speed - 1) / speed);
    }
    PlaybackPace unlimited = {unlimited_speed, frames_per_second, 0, 1};
    EXPECT_EQ(paced_position(unlimited, length), length);
}

TEST(PlaybackPace, PlusAndMinusStepThroughTheSpeedsAndStopAtTheEnds)
{
    struct Step {
        int from, direction, to;
    };
    const Step steps[] = {
        {28800, 1, 57600}, {28800, -1, 14400}, {115200, 1, unlimited_speed},
        {unlimited_speed, 1, unlimited_speed}, {unlimited_speed, -1, 115200},
        {300, -1, 300}, {300, 1, 1200}, {1000, 1, 1200}, {1000, -1, 300},
    };
    for (const Step &s : steps)
        EXPECT_EQ(next_speed(s.from, s.direction), s.to) << s.from << " " << s.direction;
}

TEST(Playback, EachFrameShowsTheBytesThatArrivedUpToIt)
{
    constexpr int length = 1999;
    for (int speed : {2400, 28800, 115200}) {
        SCOPED_TRACE(speed);
        std::vector<int> written = play_letters(length, speed, {});
        long long frames = (10LL * length * frames_per_second + speed - 1) / speed;
        ASSERT_EQ(static_cast<long long>(written.size()), frames);
        for (size_t k = 0; k < written.size(); k++) {
            long long arrived = static_cast<long long>(k + 1) * speed / (10 * frames_per_second);
            ASSERT_EQ(written[k], arrived < length ? arrived : length) << "frame " << k + 1;
        }
        // The last screen stays until a key.
        EXPECT_EQ(test_host_unscripted_reads(), 1);
        EXPECT_EQ(written_cells(video_memory), length);
    }
}

TEST(Playback, KeysChangeTheSpeedPauseSkipAndStop)
{
    constexpr int length = 1999;
    constexpr int start = 28800;   // 41 or 42 bytes a frame
    struct KeyCase {
        const char *name;
        std::vector<Key> keys;
        int frame;          // from this frame on (counted from 1) ...
        int least, most;    // ... each frame brings this many bytes
        int speed_after;    // playback_speed when it has ended
    };
    const KeyCase cases[] = {
        {"+ goes to 57,600", {{'+', 3}}, 4, 82, 83, 57600},
        {"- goes to 14,400", {{'-', 3}}, 4, 20, 21, 14400},
        {"- twice goes to 9,600", {{'-', 3}, {'-', 3}}, 4, 13, 14, 9600},
        {"Space pauses", {{' ', 3}, {' ', 10}}, 4, 0, 0, start},
        {"Space again goes on", {{' ', 3}, {' ', 10}}, 11, 41, 42, start},
        {"O is no End", {{'O', 3}}, 4, 41, 42, start},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> written = play_letters(length, start, c.keys);
        ASSERT_GT(written.size(), static_cast<size_t>(c.frame + 4));
        for (int k = c.frame; k < c.frame + 4; k++) {
            int fed = written[static_cast<size_t>(k)] - written[static_cast<size_t>(k - 1)];
            EXPECT_TRUE(fed >= c.least && fed <= c.most) << "frame " << k + 1 << " brought " << fed;
        }
        EXPECT_EQ(written_cells(video_memory), length);
        EXPECT_EQ(playback_speed, c.speed_after);
    }

    // A new speed shows in the top-right corner for a second, and a pause
    // for as long as it lasts; neither is part of the played screen.
    play_letters(length, 2400, {{'+', 3}, {' ', 100}, {' ', 200}});
    auto retrace_frame = [](int number) {
        int seen = 0;
        for (int i = 0; i < test_host_frame_count(); i++) {
            const RecordedFrame *frame = test_host_frame(i);
            if (frame->cause == FrameAtRetrace && ++seen == number)
                return frame->memory;
        }
        return static_cast<const unsigned char *>(nullptr);
    };
    ASSERT_NE(retrace_frame(150), nullptr);
    EXPECT_EQ(top_right(retrace_frame(3), 10), std::string(10, '\0'));
    EXPECT_EQ(top_right(retrace_frame(4), 10), " 9600 bps ");
    EXPECT_EQ(top_right(retrace_frame(73), 10), " 9600 bps ");
    EXPECT_EQ(top_right(retrace_frame(74), 10), std::string(10, 'x'));
    EXPECT_EQ(top_right(retrace_frame(150), 18), " 9600 bps  paused ");
    EXPECT_EQ(top_right(video_memory, 18), std::string(18, 'x'));

    // End: everything at once, and the last screen waits for a key.
    std::vector<int> ended = play_letters(length, start, {{keystroke_end, 3}, {'x', 5}});
    EXPECT_EQ(ended, (std::vector<int>{41, 82, 123}));
    const RecordedFrame *last = test_host_frame(test_host_frame_count() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->cause, FrameBeforeKeyRead);
    EXPECT_EQ(written_cells(last->memory), length);
    EXPECT_EQ(test_host_keystrokes_left(), 0);
    EXPECT_EQ(test_host_unscripted_reads(), 0);

    // Esc: playback stops where it is, with no wait for a key.
    std::vector<int> stopped = play_letters(length, start, {{keystroke_escape, 3}});
    EXPECT_EQ(stopped, (std::vector<int>{41, 82, 123}));
    EXPECT_EQ(test_host_unscripted_reads(), 0);
    EXPECT_FALSE(vga_cursor_visible());
}

TEST(Playback, TheCursorStandsAfterTheLastCharacterUntilPlaybackEnds)
{
    load_bytes("ab\r\ncd");
    start_screen({});
    playback_speed = default_speed;
    play_in_view(TextArt, load_length, false);
    ASSERT_GE(test_host_frame_count(), 2);
    const RecordedFrame *shown = test_host_frame(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->cursor_visible);
    EXPECT_EQ(shown->cursor_cell, screen_columns + 2);
    EXPECT_FALSE(vga_cursor_visible());
}

TEST(Playback, AHostOfFewerRowsShowsTheBottomOnes)
{
    // 30 numbered lines: the screen ends on lines 5 to 29, the cursor after 29.
    std::string lines;
    for (int n = 0; n < 30; n++)
        lines += (n ? "\r\n" : "") + std::string("line ") + std::to_string(n);
    load_bytes(lines);
    start_screen({});
    test_host_set_shown_rows(20);
    playback_speed = unlimited_speed;
    play_in_view(TextArt, load_length, false);
    EXPECT_EQ(test_host_rows_needed(), 1);
    const RecordedFrame *last = test_host_frame(test_host_frame_count() - 1);
    ASSERT_NE(last, nullptr);
    auto line_at = [&](int row) {
        return std::string(reinterpret_cast<const char *>(last->memory + row * row_bytes), 14);
    };
    EXPECT_EQ(line_at(0), std::string("l\ai\an\ae\a \a1\a0\a"));
    EXPECT_EQ(line_at(19), std::string("l\ai\an\ae\a \a2\a9\a"));
    EXPECT_TRUE(last->cursor_visible);
    EXPECT_EQ(last->cursor_cell, 19 * screen_columns + 7);

    // A cursor above the rows shown is not shown.
    load_bytes(lines + "\x1b[H");
    start_screen({});
    test_host_set_shown_rows(20);
    play_in_view(AnsiArt, load_length, false);
    last = test_host_frame(test_host_frame_count() - 1);
    EXPECT_FALSE(last->cursor_visible);
    playback_speed = default_speed;
}

TEST(Playback, PInTheViewPlaysTheFileAndTheViewComesBack)
{
    // The Canvas holds the layout (here a mark in its first cell), LoadBuffer the file.
    load_bytes("played");
    Canvas[0] = 'L';
    Canvas[1] = 0x07;
    canvas_rows = 1;
    canvas_dirty_rows = canvas_start_rows;
    prepared_art.layout = TextArt;
    playback_speed = default_speed;
    // p, then the key that ends the last screen, then Esc from the view.
    start_screen({{'p', 0}, {'x', 5}, {keystroke_escape, 6}});
    run_view();
    bool played = false;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        played = played || std::string(reinterpret_cast<const char *>(frame->memory), 12) ==
                               std::string("p\al\aa\ay\ae\ad\a");
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(video_memory[0], 'L');
    EXPECT_EQ(test_host_keystrokes_left(), 0);
    EXPECT_EQ(test_host_unscripted_reads(), 0);

    // A key whose low byte is p but whose whole value is not plays nothing.
    start_screen({{0x7000, 0}, {keystroke_escape, 3}});
    run_view();
    EXPECT_EQ(test_host_retrace_count(), 3);
}

}  // namespace
