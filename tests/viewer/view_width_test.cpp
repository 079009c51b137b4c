// The view of a picture of any width on a host with room for a screen of any
// size: the screen takes the room (at least 80 columns, at most the
// picture's), Left and Right pan a column, Shift+Left/Right and < > half a
// screen, the position shows a while in the top-right corner, the Page keys
// move by the rows shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"
#include "viewer/view.h"

namespace {

// A picture `columns` wide and `rows` tall whose every cell tells its column
// (character: column % 200 + 32) and its row (attribute: row % 100 + 1, never
// the corner's 70h).
void lay_out_tagged(int columns, int rows)
{
    std::string bytes;
    for (int row = 0; row < rows; row++) {
        bytes += "\x1b[" + std::to_string(row + 1) + ";1H";
        for (int column = 0; column < columns; column++)
            bytes += static_cast<char>(column % 200 + 32);
    }
    load_memory(reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<long long>(bytes.size()));
    layout_ansi(false, columns);
    for (int row = 0; row < rows; row++)
        for (int column = 0; column < columns; column++)
            Canvas[row * canvas_row_bytes + 2 * column + 1] = static_cast<unsigned char>(row % 100 + 1);
}

struct Seen {
    int columns, rows;   // the screen's size
    int left;            // the picture's column at the left edge (from its first cell)
    int top;             // the Canvas row on the first line, % 100
    std::string corner;  // the top-right corner's text, where the bar's colour stands there
    int pan;             // pixels the picture is moved left
    int corner_end;      // the column after the corner's text, or -1
};

// Each key waits `spacing` frames after the one before; Esc after the last.
// A host that `pans_by_pixels` is a window.
std::vector<Seen> run_keys(int room_columns, int room_rows, const std::vector<int> &keys, int spacing = 30,
                           bool pans_by_pixels = false)
{
    test_host_reset();
    test_host_set_pans_by_pixels(pans_by_pixels);
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    test_host_set_room(room_columns, room_rows);
    test_host_set_shown_rows(room_rows);
    for (size_t i = 0; i < keys.size(); i++)
        test_host_add_keystroke(keys[i], static_cast<int>(i) * spacing + 1);
    test_host_add_keystroke(keystroke_escape, static_cast<int>(keys.size()) * spacing + 1);
    run_view();
    std::vector<Seen> seen;
    for (int i = 0; i < test_host_frame_count(); i++) {
        const RecordedFrame *frame = test_host_frame(i);
        if (frame == nullptr || frame->cause != FrameAtRetrace)
            continue;
        Seen s = {frame->columns, frame->rows, frame->memory[0] - 32, frame->memory[1] - 1, "", frame->pixel_pan, -1};
        const unsigned char *row = frame->memory;
        for (int column = frame->columns - 1; column >= 0 && row[2 * column + 1] == 0x70; column--)
            s.corner.insert(s.corner.begin(), static_cast<char>(row[2 * column]));
        for (int column = 0; column < frame->columns; column++)
            if (row[2 * column + 1] == 0x70)
                s.corner_end = column + 1;
        seen.push_back(s);
    }
    return seen;
}

// The first frame, then one frame a key after it has acted.
std::vector<Seen> settled(const std::vector<Seen> &frames, int keys, int spacing = 30)
{
    std::vector<Seen> result;
    for (int k = 0; k <= keys; k++)
        result.push_back(frames.at(static_cast<size_t>(k * spacing)));
    return result;
}

TEST(ViewWidth, PansAcrossAPictureWiderThanTheRoom)
{
    lay_out_tagged(160, 40);
    std::vector<int> keys = {keystroke_right, keystroke_right, keystroke_shift_right, '>', keystroke_left,
                             keystroke_shift_left, '<', '<'};
    std::vector<Seen> frames = settled(run_keys(100, 30, keys), static_cast<int>(keys.size()));
    // 100 columns shown of 160: the left edge goes 0, 1, 2, 52, 60 (the
    // right end), 59, 9, 0, 0.
    int lefts[] = {0, 1, 2, 52, 60, 59, 9, 0, 0};
    for (size_t i = 0; i < frames.size(); i++) {
        EXPECT_EQ(frames[i].columns, 100) << i;
        EXPECT_EQ(frames[i].rows, 30) << i;
        EXPECT_EQ(frames[i].left, lefts[i]) << i;
    }
    // The position shows after a pan, and is gone a second later.
    std::vector<Seen> all = run_keys(100, 30, {keystroke_shift_right}, 100);
    EXPECT_EQ(all[0].corner, "");
    EXPECT_EQ(all[5].corner, " columns 51-150 of 160 ");
    EXPECT_EQ(all.back().corner, "");
}

// In the window Left and Right glide a column by pixels: for two frames the
// screen holds the column past the room, moved 3 and 6 pixels (Right) or 6
// and 3 (Left, the new left column coming in), the position staying at the
// room's edge; a terminal moves by whole columns at once.
TEST(ViewWidth, InAWindowLeftAndRightGlideByPixels)
{
    lay_out_tagged(300, 30);
    struct Step {
        int columns, left, pan;
        bool operator==(const Step &o) const { return columns == o.columns && left == o.left && pan == o.pan; }
    };
    auto steps = [](const std::vector<Seen> &frames) {
        std::vector<Step> result;
        for (const Seen &s : frames) {
            Step step = {s.columns, s.left, s.pan};
            if (result.empty() || !(result.back() == step))
                result.push_back(step);
        }
        return result;
    };
    std::vector<Seen> window = run_keys(100, 25, {keystroke_right, keystroke_left}, 30, true);
    std::vector<Step> expected = {{100, 0, 0}, {101, 0, 3}, {101, 0, 6}, {100, 1, 0},
                                  {101, 0, 6}, {101, 0, 3}, {100, 0, 0}};
    std::vector<Step> seen = steps(window);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(seen[i].columns, expected[i].columns) << i;
        EXPECT_EQ(seen[i].left, expected[i].left) << i;
        EXPECT_EQ(seen[i].pan, expected[i].pan) << i;
    }
    for (const Seen &s : window) {
        if (s.columns == 101) {
            EXPECT_EQ(s.corner_end, 100) << "the position at the room's edge, not over the incoming column";
        }
    }
    std::vector<Step> terminal = steps(run_keys(100, 25, {keystroke_right, keystroke_left}, 30, false));
    ASSERT_EQ(terminal.size(), 3u);
    EXPECT_EQ(terminal[1].left, 1);
    EXPECT_EQ(terminal[1].columns, 100);
    for (const Step &s : terminal)
        EXPECT_EQ(s.pan, 0);
}

TEST(ViewWidth, TheScreenTakesTheRoomButNoMoreColumnsThanThePicture)
{
    struct Case {
        int picture_columns, room_columns, room_rows;
        int columns, rows;
    } cases[] = {
        {80, 80, 25, 80, 25},     // as ever
        {80, 132, 43, 80, 43},    // every row; the 80 columns centred by the host
        {44, 132, 43, 80, 43},    // a narrow picture keeps the panel's 80
        {160, 200, 60, 160, 60},  // the whole picture, 60 rows of it
        {420, 200, 60, 200, 60},  // as much as there is room for
        {160, 60, 20, 60, 20},    // a small terminal: what fits
    };
    for (const Case &c : cases) {
        lay_out_tagged(c.picture_columns, 100);
        std::vector<Seen> frames = run_keys(c.room_columns, c.room_rows, {});
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].columns, c.columns) << c.picture_columns << " in " << c.room_columns;
        EXPECT_EQ(frames[0].rows, c.rows) << c.picture_columns << " in " << c.room_columns;
    }
    // Leaving the view gives the panel its 80 by 25.
    EXPECT_EQ(screen_size_columns(), screen_columns);
    EXPECT_EQ(screen_size_rows(), screen_rows);
}

TEST(ViewWidth, PageKeysMoveByTheRowsShown)
{
    lay_out_tagged(120, 200);
    std::vector<Seen> frames =
        settled(run_keys(120, 43, {keystroke_page_down, keystroke_page_down, keystroke_page_up}, 100), 3, 100);
    EXPECT_EQ(frames[0].top, 0);
    EXPECT_EQ(frames[1].top, 43);
    EXPECT_EQ(frames[2].top, 86);   // the bottom is row 157: 86 plus 43 rows fit
    EXPECT_EQ(frames[3].top, 43);
}

}  // namespace
