#pragma once
// How fast playback feeds the art: the bytes that a modem link of a given
// speed delivers, 10 bits a byte (start bit, 8 data bits, stop bit), counted
// in ticks of a clock (the display's 70 frames a second, or the 50 images a
// second of an exported animation).

constexpr int bits_per_line_byte = 10;
constexpr int unlimited_speed = 0;        // the whole art at once
constexpr int default_speed = 28800;
// The speeds + and - step through, slowest first; unlimited comes last.
constexpr int playback_speeds[] = {300, 1200, 2400, 9600, 14400, 28800, 57600, 115200, unlimited_speed};
constexpr int playback_speed_count = sizeof playback_speeds / sizeof playback_speeds[0];

// Pacing at one speed from one starting point: the byte count is worked out
// from the ticks since the start, never summed tick by tick, so no rounding
// builds up over a file.
struct PlaybackPace {
    int bits_per_second;   // a positive speed, or unlimited_speed
    int ticks_per_second;  // 70 for the display, 50 for an animation
    int start_position;    // bytes fed when this speed began
    long long ticks;       // ticks passed since then
};

// The position that `ticks` ticks at this pace reach from its start, at most
// `length` (and `length` at once when unlimited).
int paced_position(const PlaybackPace &pace, int length);

// The speed one step faster (direction 1) or slower (-1) than `speed`, held
// at the ends of the list; a speed not in the list goes to its neighbour.
int next_speed(int speed, int direction);
