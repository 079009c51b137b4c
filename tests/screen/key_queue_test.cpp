// The key queue both hosts keep: order, a full queue, and the end of input.
#include <gtest/gtest.h>

#include "screen/key_queue.h"
#include "screen/keys.h"

namespace {

TEST(KeyQueue, KeepsOrderAndDropsWhatDoesNotFit)
{
    key_queue_clear();
    EXPECT_EQ(key_queue_peek(), no_keystroke);
    EXPECT_EQ(key_queue_take(), no_keystroke);
    key_queue_add(no_keystroke);
    EXPECT_EQ(key_queue_count(), 0);
    for (int i = 0; i < key_queue_capacity + 3; i++)
        key_queue_add(0x1E61 + i);
    EXPECT_EQ(key_queue_count(), key_queue_capacity);
    EXPECT_EQ(key_queue_peek(), 0x1E61);
    EXPECT_EQ(key_queue_peek(), 0x1E61) << "a peek leaves the keystroke queued";
    // Around the ring: take some, add more, and the order holds.
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(key_queue_take(), 0x1E61 + i);
    key_queue_add(keystroke_up);
    for (int i = 5; i < key_queue_capacity; i++)
        EXPECT_EQ(key_queue_take(), 0x1E61 + i);
    EXPECT_EQ(key_queue_take(), keystroke_up);
    EXPECT_EQ(key_queue_take(), no_keystroke);
    // A keystroke of 0000h is a keystroke like any other.
    key_queue_add(0);
    EXPECT_EQ(key_queue_take(), 0);
}

TEST(KeyQueue, OnceTheInputIsGoneEveryTakeIsEscAndOneEscWaitsEachFrame)
{
    key_queue_clear();
    key_queue_add(keystroke_down);
    key_queue_input_gone();
    EXPECT_TRUE(key_queue_gone());
    EXPECT_EQ(key_queue_count(), 0) << "keys typed before the end no longer count";
    key_queue_add(keystroke_down);
    EXPECT_EQ(key_queue_peek(), keystroke_escape);
    EXPECT_EQ(key_queue_take(), keystroke_escape);
    // A loop that empties the keyboard ends: nothing waits until the next frame.
    EXPECT_EQ(key_queue_peek(), no_keystroke);
    key_queue_input_gone();
    EXPECT_EQ(key_queue_peek(), no_keystroke) << "a second report is no new frame";
    // A read that would wait gets Esc at once, every time.
    EXPECT_EQ(key_queue_take(), keystroke_escape);
    EXPECT_EQ(key_queue_take(), keystroke_escape);
    key_queue_next_frame();
    EXPECT_EQ(key_queue_peek(), keystroke_escape);
    key_queue_next_frame();
    EXPECT_EQ(key_queue_take(), keystroke_escape);
    EXPECT_EQ(key_queue_peek(), no_keystroke);

    key_queue_clear();
    EXPECT_FALSE(key_queue_gone());
    EXPECT_EQ(key_queue_peek(), no_keystroke);
}

}  // namespace
