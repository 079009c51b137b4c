#pragma once
// The hosts' frame clock: 70 frames a second, mode 3's rate, on a fixed grid
// of absolute frame starts so that waiting never drifts. Like the VGA's
// retraces the grid goes on while the program is busy: a frame missed is
// skipped, not made up in a burst.

constexpr long long frames_per_second = 70;
constexpr long long nanoseconds_per_second = 1000000000;

// Start of frame `index` of a grid that began at `origin`, in nanoseconds of
// the monotonic clock.
long long frame_start(long long origin, long long index);
// The frame to wait for when a wait begins at `now`: the first frame starting
// after `now`, and later than frame `last` (the one the previous wait ended
// in), so that two waits never end in the same frame. After a stall it is the
// next frame to come: missed frames are skipped, not made up in a burst.
long long next_frame(long long origin, long long now, long long last);
// Whether `now` lies in the vertical retrace at the start of its frame.
bool in_retrace(long long origin, long long now);

// The monotonic clock, in nanoseconds.
long long clock_now();
// Starts the grid at the present moment.
void frame_clock_start();
// Sleeps until the start of the next frame and returns that start (ns of the
// monotonic clock); returns at once only if that start has already passed.
long long frame_clock_wait();
// Frames of the grid begun from its start to the frame the last wait ended in;
// 0 before any wait. Blink keeps time by it through frames not drawn.
long long frame_clock_frames();
// A frame began just now by the display's own vertical sync (a present that
// waited for it): the grid starts again from this frame.
void frame_clock_sync();
// Whether the present moment lies in the retrace that opens each frame.
bool frame_clock_in_retrace();
