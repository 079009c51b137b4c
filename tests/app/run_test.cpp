// The program's run on the test host: the order of start-up and shut-down and
// what stays on the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>

#include "app/run.h"
#include "screen/keys.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"

namespace {

int mode_sets_seen;
char directory_at_start[PATH_MAX];

void wander_off_on_second_mode_set()
{
    // The browser may leave us anywhere; shut-down must bring us back.
    if (++mode_sets_seen == 2) {
        ASSERT_EQ(chdir("/"), 0);
    }
}

TEST(Run, EscAtOnceEndsWithCreditsOnAClearedScreen)
{
    test_host_reset();
    test_host_add_keystroke(keystroke_escape);
    EXPECT_EQ(run_program(), 0);
    // Mode set, the panel's key read, mode set again; no frame after the last mode set.
    EXPECT_STREQ(test_host_events(), "MKM");
    EXPECT_FALSE(vga_cursor_visible());

    const char *lines[credit_rows] = {"quince viewer v0.2", "code: tarvok", "panel: tevu",
                                       "quince'2001"};
    for (int row = 0; row < screen_rows; row++) {
        for (int column = 0; column < screen_columns; column++) {
            const unsigned char *cell = &vga.text_memory[row * row_bytes + column * 2];
            unsigned char expected = ' ';
            if (row < credit_rows && column < credit_field_bytes) {
                int length = static_cast<int>(std::strlen(lines[row]));
                expected = column < length ? lines[row][column] : 0;
            }
            EXPECT_EQ(cell[0], expected) << "row " << row << " column " << column;
            EXPECT_EQ(cell[1], 0x07) << "row " << row << " column " << column;
        }
    }
}

TEST(Run, EndsInTheStartDirectory)
{
    ASSERT_NE(getcwd(directory_at_start, sizeof directory_at_start), nullptr);
    test_host_reset();
    mode_sets_seen = 0;
    test_host_on_mode_set = wander_off_on_second_mode_set;
    test_host_add_keystroke(keystroke_escape);
    remember_start_directory();
    run_program();
    char directory_at_end[PATH_MAX];
    ASSERT_NE(getcwd(directory_at_end, sizeof directory_at_end), nullptr);
    EXPECT_STREQ(directory_at_end, directory_at_start);
    EXPECT_STREQ(start_directory, directory_at_start);
}

}  // namespace
