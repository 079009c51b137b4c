#include "viewer/playback.h"

#include <cstdio>
#include <cstring>

#include "art/load_buffer.h"
#include "art/picture_look.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"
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
    int left;       // the playback screen's column at the screen's left edge
};

Playback playback;

void start_playback(ArtKind kind, int length, bool ice_colours, int left)
{
    // Any rows are of use: the bottom ones show where text arrives.
    set_rows_needed(1);
    feed_start(kind, ice_colours, prepared_art.width.columns);
    set_picture_look(picture_look.has_palette || picture_look.has_font);
    set_video_colours(nullptr, 0);   // the playback screen keeps the nearest 16
    playback = {{playback_speed, frames_per_second, 0, 0}, 0, feed_length(kind, length), false, left};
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

// The playback screen into the text memory, as wide as the host has room
// for (at least the panel's 80 columns) from the view's left column. The
// host may show fewer than 25 rows; then the bottom ones, where new text
// arrives.
void show_screen()
{
    const PlaybackScreen &screen = playback_screen;
    int room_columns = 0;
    int room_rows = 0;
    screen_room(room_columns, room_rows);
    int wanted = screen.columns > screen_columns ? screen.columns : screen_columns;
    int columns = wanted < room_columns ? wanted : room_columns;
    set_screen_size(columns, screen_rows);
    int left = playback.left < screen.columns - columns ? playback.left : screen.columns - columns;
    if (left < 0)
        left = 0;
    int cells = screen.columns - left < columns ? screen.columns - left : columns;
    int shown = shown_rows();
    int first = screen_rows - shown;
    int screen_row_bytes = 2 * columns;
    std::memset(video_memory, 0, static_cast<size_t>((screen_rows + 1) * screen_row_bytes));
    for (int row = 0; row < shown; row++)
        std::memcpy(video_memory + row * screen_row_bytes, screen.cells + (first + row) * screen.row_bytes + 2 * left,
                    static_cast<size_t>(2 * cells));
    draw_corner_note(video_memory);
    int row = screen.row - first;
    int cell = screen_cursor_cell() - left;
    if (row < 0 || cell < 0 || cell >= columns) {
        hide_cursor();
        return;
    }
    show_cursor();
    set_cursor_position(row * screen_row_bytes + 2 * cell);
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

void play_in_view(ArtKind kind, int length, bool ice_colours, int left)
{
    start_playback(kind, length, ice_colours, left);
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
    set_screen_size(screen_columns, screen_rows);
}

int play_in_slideshow(ArtKind kind, int length, bool ice_colours, int limit_frames)
{
    start_playback(kind, length, ice_colours, 0);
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
    set_screen_size(screen_columns, screen_rows);
    return end;
}
