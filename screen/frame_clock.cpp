// Absolute deadlines with clock_nanosleep: the thread sleeps until the frame
// starts, so an idle view costs next to nothing.
#include "screen/frame_clock.h"

#include <cerrno>
#include <ctime>

namespace {

// Mode 3 draws 449 scan lines a frame; the vertical blanking, counted here as
// the retrace, takes the last 49 of them, which we place at the frame start.
constexpr long long retrace_lines = 49;
constexpr long long frame_lines = 449;

struct FrameClock {
    long long origin;       // ns of the monotonic clock at frame 0
    long long last_frame;   // frame index the previous wait ended in, -1 before any
    long long passed;       // frames of earlier grids, before the last sync
};

FrameClock frame_clock = {0, -1, 0};

}  // namespace

long long frame_start(long long origin, long long index)
{
    return origin + index * nanoseconds_per_second / frames_per_second;
}

long long next_frame(long long origin, long long now, long long last)
{
    long long index = now <= origin ? 0
                                    : (now - origin) * frames_per_second / nanoseconds_per_second;
    // The division may round either way at a frame's first nanosecond.
    while (frame_start(origin, index) <= now)
        index++;
    return index > last ? index : last + 1;
}

bool in_retrace(long long origin, long long now)
{
    if (now < origin)
        return false;
    long long index = (now - origin) * frames_per_second / nanoseconds_per_second;
    while (frame_start(origin, index + 1) <= now)
        index++;
    long long start = frame_start(origin, index);
    long long length = frame_start(origin, index + 1) - start;
    return (now - start) * frame_lines < length * retrace_lines;
}

long long clock_now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * nanoseconds_per_second + now.tv_nsec;
}

void frame_clock_start()
{
    frame_clock = {clock_now(), -1, 0};
}

long long frame_clock_wait()
{
    long long index = next_frame(frame_clock.origin, clock_now(), frame_clock.last_frame);
    long long deadline = frame_start(frame_clock.origin, index);
    timespec until = {static_cast<time_t>(deadline / nanoseconds_per_second),
                      static_cast<long>(deadline % nanoseconds_per_second)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        // A signal (a resize) woke us early; the deadline stays where it was.
    }
    frame_clock.last_frame = index;
    return deadline;
}

long long frame_clock_frames()
{
    long long last = frame_clock.last_frame < 0 ? 0 : frame_clock.last_frame;
    return frame_clock.passed + last;
}

void frame_clock_sync()
{
    frame_clock.passed = frame_clock_frames() + 1;
    frame_clock.origin = clock_now();
    frame_clock.last_frame = 0;
}

bool frame_clock_in_retrace()
{
    return in_retrace(frame_clock.origin, clock_now());
}
