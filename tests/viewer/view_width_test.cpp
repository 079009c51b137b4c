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
};

// Each key waits `spacing` frames after the one before; Esc after the last.
std::vector<Seen> run_keys(int room_columns, int room_rows, const std::vector<int> &keys, int spacing = 30)
{
    test_host_reset();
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
        Seen s = {frame->columns, frame->rows, frame->memory[0] - 32, frame->memory[1] - 1, ""};
        const unsigned char *row = frame->memory;
        for (int column = frame->columns - 1; column >= 0 && row[2 * column + 1] == 0x70; column--)
            s.corner.insert(s.corner.begin(), static_cast<char>(row[2 * column]));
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
