// The one way our arrays grow: doubling, the minimum first, the count type's
// ceiling, and what a failed growth leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "art/grow_array.h"

namespace {

struct GrowCase {
    int capacity;           // before
    long long wanted;
    long long minimum;
    int grown;              // after
    const char *why;
};

TEST(GrowArray, DoublesOrTakesWhatIsWantedAndKeepsTheItems)
{
    const GrowCase cases[] = {
        {0, 1, 64, 64, "the first room is the minimum"},
        {0, 100, 64, 100, "or what is wanted, when that is more"},
        {64, 64, 64, 64, "room enough already: nothing changes"},
        {64, 65, 64, 128, "one more doubles it"},
        {64, 1000, 64, 1000, "more than double takes what is wanted"},
        {30, 31, 4096, 4096, "never below the minimum"},
    };
    for (const GrowCase &c : cases) {
        int *items = c.capacity ? static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(c.capacity)))
                                : nullptr;
        for (int i = 0; i < c.capacity; i++)
            items[i] = i * 7;
        int capacity = c.capacity;
        EXPECT_TRUE(grow_array(items, capacity, c.wanted, c.minimum)) << c.why;
        EXPECT_EQ(capacity, c.grown) << c.why;
        ASSERT_NE(items, nullptr) << c.why;
        for (int i = 0; i < c.capacity; i++)
            ASSERT_EQ(items[i], i * 7) << c.why;
        items[capacity - 1] = 1;   // all of it is ours to write
        std::free(items);
    }
}

TEST(GrowArray, NeverPastWhatTheCountTypeHolds)
{
    // A short count: doubling 20,000 stops at 32,767; more than that fails
    // and leaves the array as it was.
    char *items = static_cast<char *>(std::malloc(20000));
    ASSERT_NE(items, nullptr);
    items[0] = 'q';
    short capacity = 20000;
    char *before = items;
    EXPECT_FALSE(grow_array(items, capacity, 40000, 16));
    EXPECT_EQ(items, before);
    EXPECT_EQ(capacity, 20000);
    EXPECT_TRUE(grow_array(items, capacity, 20001, 16));
    EXPECT_EQ(capacity, 32767);
    EXPECT_EQ(items[0], 'q');
    items[32766] = 1;
    std::free(items);
}

TEST(GrowArray, TextsAppendedTerminatedAtTheirOffsetsUntilTheCountIsFull)
{
    char *texts = nullptr;
    short capacity = 0;
    short used = 0;
    EXPECT_EQ(append_text(texts, capacity, used, "ansi", 4, 16), 0);
    EXPECT_EQ(append_text(texts, capacity, used, "art!", 3, 16), 5);   // only the length given
    EXPECT_EQ(used, 9);
    EXPECT_STREQ(texts, "ansi");
    EXPECT_STREQ(texts + 5, "art");
    // A text whose terminator would pass what a short reaches is refused, and
    // the store keeps what it held.
    std::string long_text(32760, 'x');
    EXPECT_EQ(append_text(texts, capacity, used, long_text.data(), 32760, 16), -1);
    EXPECT_EQ(used, 9);
    EXPECT_STREQ(texts + 5, "art");
    std::free(texts);
}

}  // namespace
