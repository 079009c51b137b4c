#include "viewer/playback.h"

#include <cstdio>
#include <cstring>

#include "art/load_buffer.h"
#include "art/picture_look.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "screen/keys.h"
#include "screen/screen.h"

int playback_speed = default_speed;

namespace {

constexpr int frames_per_second = 70;   // wait_retrace's pace
constexpr int notice_frames = 70;       // a new speed is shown for a second
constexpr unsigned char notice_attribute = 0x70;   // black on light grey, as the panel's bar
constexpr int notice_bytes = 24;        // room for "  115200 bps  paused  "

struct Playback {
    PlaybackPace pace;
    int position;   // bytes of LoadBuffer fed, 0 to length
    int length;     // bytes to feed
    bool paused;
    int notice_left;   // frames the speed stays shown in the top-right corner, 0 to notice_frames
};

Playback playback;

void start_playback(ArtKind kind, int length, bool ice_colours)
{
    // Any rows are of use: the bottom ones show where text arrives.
    set_rows_needed(1);
    feed_start(kind, ice_colours);
    set_picture_look(picture_look.has_palette || picture_look.has_font);
    set_video_colours(nullptr, 0);   // the playback screen keeps the nearest 16
    playback = {{playback_speed, frames_per_second, 0, 0}, 0, feed_length(kind, length), false, 0};
}

// From now on at `speed`, counted afresh from the bytes fed so far.
void pace_from_here(int speed)
{
    playback.pace = {speed, frames_per_second, playback.position, 0};
}

void feed_to(int target)
{
    if (target > playback.position) {
        feed_bytes(playback.position, target);
        playback.position = target;
        if (target == playback.length)
            feed_end();
    }
}

// One frame's worth: the bytes that arrived during it.
void feed_frame()
{
    if (playback.paused)
        return;
    playback.pace.ticks++;
    feed_to(paced_position(playback.pace, playback.length));
}

bool finished()
{
    return playback.position >= playback.length;
}

// The speed (and the pause) over the top-right corner of the text memory,
// never into the playback screen itself.
void show_notice()
{
    if (playback.notice_left == 0 && !playback.paused)
        return;
    if (playback.notice_left > 0)
        playback.notice_left--;
    char text[notice_bytes];
    int speed = playback.pace.bits_per_second;
    int length = speed == unlimited_speed
                     ? std::snprintf(text, sizeof text, " unlimited%s ", playback.paused ? "  paused" : "")
                     : std::snprintf(text, sizeof text, " %d bps%s ", speed, playback.paused ? "  paused" : "");
    unsigned char *cell = video_memory + row_bytes - 2 * length;
    for (int i = 0; i < length; i++) {
        cell[2 * i] = static_cast<unsigned char>(text[i]);
        cell[2 * i + 1] = notice_attribute;
    }
}

// The playback screen into the text memory. The host may show fewer than
// 25 rows; then the bottom ones, where new text arrives.
void show_screen()
{
    // The playback screen has 25 rows, however many a short font shows.
    int shown = shown_rows() < screen_rows ? shown_rows() : screen_rows;
    int first = screen_rows - shown;
    std::memcpy(video_memory, playback_screen.cells + first * row_bytes,
                static_cast<size_t>(shown * row_bytes));
    std::memset(video_memory + shown * row_bytes, 0,
                static_cast<size_t>(window_bytes - shown * row_bytes));
    show_notice();
    int row = playback_screen.row - first;
    if (row < 0) {
        hide_cursor();
        return;
    }
    show_cursor();
    set_cursor_position(row * row_bytes + 2 * screen_cursor_cell());
}

// Acts on one key in the view; false when it stops playback.
bool act_on_key(int key)
{
    // Matched by the whole key value: End is the extended key, never a capital O.
    switch (key) {
    case key_value_plus:
    case key_value_minus:
        playback_speed = next_speed(playback.pace.bits_per_second, key == key_value_plus ? 1 : -1);
        pace_from_here(playback_speed);
        playback.notice_left = notice_frames;
        return true;
    case key_value_space:
        playback.paused = !playback.paused;
        playback.notice_left = notice_frames;
        // Going on starts the count again: the pause delivered nothing.
        pace_from_here(playback.pace.bits_per_second);
        return true;
    case key_value_end:
        feed_to(playback.length);
        return true;
    case key_escape:
        return false;
    default:
        return true;
    }
}

}  // namespace

void play_in_view(ArtKind kind, int length, bool ice_colours)
{
    start_playback(kind, length, ice_colours);
    bool stopped = false;
    while (!finished() && !stopped) {
        feed_frame();
        show_screen();
        wait_retrace();
        while (!stopped && key_waiting())
            stopped = !act_on_key(read_key());
    }
    if (!stopped) {
        // End skips here at once: the last screen is what the key waits on,
        // the art alone.
        playback.notice_left = 0;
        playback.paused = false;
        show_screen();
        read_key();
    }
    hide_cursor();
}

bool play_in_slideshow(ArtKind kind, int length, bool ice_colours)
{
    start_playback(kind, length, ice_colours);
    for (int frames_after_end = 0; frames_after_end < slideshow_pause_frames;) {
        if (finished())
            frames_after_end++;
        feed_frame();
        show_screen();
        wait_retrace();
        if (key_waiting()) {
            read_key();
            hide_cursor();
            return false;
        }
    }
    hide_cursor();
    return true;
}
