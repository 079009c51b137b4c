#pragma once
// Milliseconds on the monotonic clock, for deadlines and elapsed times that a
// change of the wall clock must not move.
long now_ms();
