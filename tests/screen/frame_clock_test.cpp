// The frame clock's grid: which frame a wait ends in, whatever the moment.
#include <gtest/gtest.h>

#include "screen/frame_clock.h"

namespace {

constexpr long long origin = 5'000'000'000;   // an arbitrary monotonic time

long long at(long long frame, long long offset = 0)
{
    return frame_start(origin, frame) + offset;
}

TEST(FrameClock, GridHasNoDrift)
{
    // 70 frames are exactly one second, and every frame is 1/70 s to the ns.
    EXPECT_EQ(at(70), origin + nanoseconds_per_second);
    EXPECT_EQ(at(700 * 70), origin + 700 * nanoseconds_per_second);
    for (long long frame = 0; frame < 70 * 3; frame++) {
        long long length = at(frame + 1) - at(frame);
        EXPECT_TRUE(length == 14'285'714 || length == 14'285'715) << frame;
    }
}

TEST(FrameClock, WaitEndsAtTheNextFrameStart)
{
    struct Case {
        const char *what;
        long long now;
        long long last;
        long long expected;
    };
    const Case cases[] = {
        {"at the origin", at(0), -1, 1},
        {"inside frame 4", at(4, 1000), 3, 5},
        {"just before frame 5 starts", at(5, -1), 4, 5},
        {"at frame 5's first nanosecond", at(5), 4, 6},
        {"called again in the frame it just returned in", at(5, 10), 5, 6},
        {"clock behind the last frame: still a later one", at(5, -10), 5, 6},
        {"after a stall of many frames: the next, no burst", at(90, 7), 12, 91},
        {"before the origin", origin - 100, -1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(next_frame(origin, c.now, c.last), c.expected) << c.what;
}

TEST(FrameClock, SuccessiveWaitsNeverShareAFrame)
{
    // A caller that works for varying times between waits: each wait ends in
    // a frame later than the one before and starting after the call.
    long long last = -1;
    long long now = origin;
    for (int step = 0; step < 2000; step++) {
        long long frame = next_frame(origin, now, last);
        EXPECT_GT(frame, last);
        EXPECT_GT(at(frame), now);
        EXPECT_LE(at(frame - 1), now > at(last) ? now : at(last));
        last = frame;
        now = at(frame) + (step * 7'919'111LL) % 30'000'000;
    }
}

TEST(FrameClock, RetraceOpensEachFrame)
{
    for (long long frame : {0LL, 1LL, 69LL, 5000LL}) {
        EXPECT_TRUE(in_retrace(origin, at(frame))) << frame;
        EXPECT_TRUE(in_retrace(origin, at(frame, 1'000'000))) << frame;
        EXPECT_FALSE(in_retrace(origin, at(frame, 2'000'000))) << frame;
        EXPECT_FALSE(in_retrace(origin, at(frame + 1, -1))) << frame;
    }
}

}  // namespace

namespace {

TEST(FrameClock, WaitsAndDisplaySyncsBothCountFrames)
{
    // Both hosts wait on the grid; the window host may instead take each
    // frame from the display's sync. Blink counts frames either way.
    frame_clock_start();
    EXPECT_EQ(frame_clock_frames(), 0);
    long long deadline = frame_clock_wait();
    EXPECT_GE(clock_now(), deadline);
    long long waited = frame_clock_frames();
    EXPECT_GE(waited, 1);
    frame_clock_sync();
    frame_clock_sync();
    EXPECT_EQ(frame_clock_frames(), waited + 2);
    // A wait after a sync ends in a later frame of the new grid, never in the synced one.
    frame_clock_wait();
    EXPECT_GE(frame_clock_frames(), waited + 3);
}

}  // namespace
