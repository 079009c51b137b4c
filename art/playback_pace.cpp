#include "art/playback_pace.h"

int paced_position(const PlaybackPace &pace, int length)
{
    if (pace.bits_per_second == unlimited_speed)
        return length;
    // 64-bit: a 64 MiB file at 300 bps takes some 1.6e10 ticks.
    long long arrived = pace.ticks * pace.bits_per_second /
                        (static_cast<long long>(bits_per_line_byte) * pace.ticks_per_second);
    long long position = pace.start_position + arrived;
    return position < length ? static_cast<int>(position) : length;
}

int next_speed(int speed, int direction)
{
    // Unlimited is the fastest: it sorts after every number.
    auto rank = [](int s) { return s == unlimited_speed ? 0x7FFFFFFF : s; };
    if (direction > 0) {
        for (int s : playback_speeds)
            if (rank(s) > rank(speed))
                return s;
        return playback_speeds[playback_speed_count - 1];
    }
    for (int i = playback_speed_count - 1; i >= 0; i--)
        if (rank(playback_speeds[i]) < rank(speed))
            return playback_speeds[i];
    return playback_speeds[0];
}
