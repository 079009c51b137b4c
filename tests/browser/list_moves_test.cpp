// How the keys move the page and the bar.
#include <gtest/gtest.h>

#include "browser/list_moves.h"
#include "screen/keys.h"

namespace {

// One key press from a position {top, selected} in a list of count entries, the position it should
// lead to, and why; page is the number of rows listed.
struct MoveCase {
    int count;
    int top;
    int selected;
    int key;
    int new_top;
    int new_selected;
    const char *why;
    int page = 15;   // rows listed: 15 on the 25-row panel
};

TEST(ListMoves, KeyRules)
{
    // Page Down moves selected by a page, held to the last entry. By these cases, top also moves
    // by a page while more than page + 10 entries lie from top onward; otherwise it goes to the
    // last full page, count - page. For example, 40 entries from top 14 leave 26 such entries, so
    // top becomes 29 and selected 28 + 15 = 43 is held to 39. From top 15 only 25 remain, so top
    // becomes 40 - 15 = 25 and selected becomes 35. Page Up moves both back by a page, held at 0.
    const MoveCase cases[] = {
        {10, 0, 0, key_up, 0, 0, "up on the first entry"},
        {10, 0, 9, key_down, 0, 9, "down on the last entry"},
        {10, 0, 4, key_up, 0, 3, "up inside the page"},
        {10, 0, 4, key_down, 0, 5, "down inside the page"},
        {40, 0, 14, key_down, 1, 15, "down from the last row scrolls by one"},
        {40, 5, 5, key_up, 4, 4, "up from the first row scrolls back by one"},
        {12, 0, 3, key_page_down, 0, 11, "page down in a short list"},
        {12, 0, 3, key_end, 0, 11, "end in a short list"},
        {15, 0, 3, key_page_down, 0, 14, "page down in exactly one page"},
        {12, 0, 8, key_page_up, 0, 0, "page up in a short list"},
        {12, 0, 8, key_home, 0, 0, "home in a short list"},
        {100, 0, 3, key_page_down, 15, 18, "a whole page on"},
        {40, 14, 28, key_page_down, 29, 39, "page down past the last full page"},
        {40, 29, 39, key_page_down, 25, 39, "then back to the last full page"},
        {40, 15, 20, key_page_down, 25, 35, "to the last full page"},
        {20, 0, 3, key_page_down, 5, 18, "the last full page of a short list"},
        {40, 10, 20, key_page_up, 0, 5, "page up near the start"},
        {40, 25, 30, key_page_up, 10, 15, "a whole page back"},
        {40, 3, 4, key_page_up, 0, 0, "page up stops at the first entry"},
        {40, 20, 30, key_home, 0, 0, "home"},
        {40, 0, 2, key_end, 25, 39, "end"},
        {40, 5, 9, key_enter, 5, 9, "enter moves nothing"},
        {40, 5, 9, key_escape, 5, 9, "esc moves nothing"},
        {40, 5, 9, 'h', 5, 9, "small letters have no rule"},
        {40, 5, 9, 0x3B, 5, 9, "F1's scan code has no rule"},
        {0, 0, 0, key_down, 0, 0, "an empty list: down"},
        {0, 0, 0, key_up, 0, 0, "an empty list: up"},
        {0, 0, 0, key_page_down, 0, 0, "an empty list: page down"},
        {0, 0, 0, key_page_up, 0, 0, "an empty list: page up"},
        {0, 0, 0, key_end, 0, 0, "an empty list: end"},
        {0, 0, 0, key_home, 0, 0, "an empty list: home"},
        {1, 0, 0, key_end, 0, 0, "one entry: end"},
        {1, 0, 0, key_page_down, 0, 0, "one entry: page down"},
        // 30 rows listed (a 40-row terminal): Page Down moves whole pages
        // while more than 40 entries (the panel's rows) lie on.
        {100, 0, 29, key_down, 1, 30, "down from the last of 30 rows scrolls by one", 30},
        {100, 0, 20, key_down, 0, 21, "down inside the 30 rows", 30},
        {100, 0, 3, key_page_down, 30, 33, "a page of 30 on", 30},
        {100, 60, 65, key_page_down, 70, 95, "the last full page of 30", 30},
        {100, 50, 55, key_page_up, 20, 25, "a page of 30 back", 30},
        {100, 0, 2, key_end, 70, 99, "end shows the last 30", 30},
    };
    // Each case starts from its own position, and why names the case that failed.
    for (const MoveCase &c : cases) {
        ListPosition moved = move_in_list({c.top, c.selected}, c.key, c.count, c.page);
        EXPECT_EQ(moved.top, c.new_top) << c.why;
        EXPECT_EQ(moved.selected, c.new_selected) << c.why;
    }
}

// position_around sets top to index - page / 2, held between 0 and count - page. For example, 50
// in a page of 15 gives 50 - 7 = 43. 95 of 100 in 30 gives 80, held to 70. 3 gives -12, held to 0.
TEST(ListMoves, TheBarStandsNearTheMiddleOfAPageOfAnyHeight)
{
    struct Case {
        int index, count, page, top;
    } cases[] = {
        {50, 100, 15, 43}, {50, 100, 30, 35},   // the middle of 15 rows, of 30
        {95, 100, 30, 70}, {3, 100, 30, 0},     // held at the last full page and the first
        {5, 10, 30, 0},                         // a list shorter than the page
    };
    for (const Case &c : cases) {
        ListPosition position = position_around(c.index, c.count, c.page);
        EXPECT_EQ(position.top, c.top) << c.index << " of " << c.count << " in " << c.page;
        EXPECT_EQ(position.selected, c.index);
    }
}

TEST(ListMoves, EveryKeyKeepsTheBarOnThePageAndInTheList)
{
    // From every position a key can lead to, in lists of many lengths: the
    // invariants render_panel relies on, and a page that never starts past
    // count - 11.
    const int keys[] = {key_up, key_down, key_page_up, key_page_down, key_home, key_end};
    // Starting tops run up to count - 11, the furthest a page may start, or stay at 0 for lists
    // under 15. Each selected lies on the 15-row page and in the list.
    for (int count = 1; count <= 70; count++) {
        for (int top = 0; top <= (count < 15 ? 0 : count - 11); top++) {
            for (int selected = top; selected < count && selected <= top + 14; selected++) {
                for (int key : keys) {
                    ListPosition moved = move_in_list({top, selected}, key, count);
                    ASSERT_GE(moved.top, 0);
                    ASSERT_LE(moved.top, moved.selected);
                    ASSERT_LE(moved.selected, moved.top + 14);
                    ASSERT_LE(moved.selected, count - 1);
                    // For counts under 12 the bound is 0; otherwise a page of 15 ends at most four
                    // rows past the last entry.
                    ASSERT_LE(moved.top, count - 1 < 11 ? 0 : count - 11)
                        << count << " " << top << " " << selected << " " << key;
                }
            }
        }
    }
}

}  // namespace
