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
#include "viewer/corner_note.h"

int playback_speed = default_speed;

namespace {

constexpr int frames_per_second = 70;   // wait_retrace's pace

struct Playback {
    PlaybackPace pace;
    int position;   // bytes of LoadBuffer fed, 0 to length
    int length;     // bytes to feed
    bool paused;
};

Playback playback;

void start_playback(ArtKind kind, int length, bool ice_colours)
{
    // Any rows are of use: the bottom ones show where text arrives.
    set_rows_needed(1);
    feed_start(kind, ice_colours);
    set_picture_look(picture_look.has_palette || picture_look.has_font);
    set_video_colours(nullptr, 0);   // the playback screen keeps the nearest 16
    playback = {{playback_speed, frames_per_second, 0, 0}, 0, feed_length(kind, length), false};
    hide_corner_note();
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

// The speed in the corner for a second, or for as long as a pause lasts;
// never part of the playback screen itself.
void note_speed()
{
    char text[2 * corner_note_bytes];   // the note cuts what does not fit
    int speed = playback.pace.bits_per_second;
    const char *paused = playback.paused ? "  paused" : "";
    if (speed == unlimited_speed)
        std::snprintf(text, sizeof text, " unlimited%s ", paused);
    else
        std::snprintf(text, sizeof text, " %d bps%s ", speed, paused);
    if (playback.paused)
        hold_corner_note(text);
    else
        show_corner_note(text);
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
    draw_corner_note(video_memory);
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
        note_speed();
        return true;
    case key_value_space:
        playback.paused = !playback.paused;
        note_speed();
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
        hide_corner_note();
        playback.paused = false;
        show_screen();
        read_key();
    }
    hide_corner_note();
    hide_cursor();
}

int play_in_slideshow(ArtKind kind, int length, bool ice_colours, int limit_frames)
{
    start_playback(kind, length, ice_colours);
    int end = SlideRanOut;
    for (int frames = 0, frames_after_end = 0; frames_after_end < slideshow_pause_frames; frames++) {
        // A long file is skipped to its last screen, so one ANSImation cannot
        // hold the whole show.
        if (limit_frames >= 0 && frames >= limit_frames)
            feed_to(playback.length);
        if (finished())
            frames_after_end++;
        feed_frame();
        show_screen();
        wait_retrace();
        if (key_waiting()) {
            int key = read_key();
            end = key == key_value_right || key == key_value_space ? SlideNext
                  : key == key_value_left                          ? SlidePrevious
                                                                   : SlideStop;
            break;
        }
    }
    hide_cursor();
    return end;
}
