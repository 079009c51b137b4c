#pragma once
// Playback: the art as it arrived over a modem, fed to the playback screen
// (25 rows as wide as the picture) at a chosen speed and shown a frame at a
// time.
#include "art/art_kind.h"

// Frames the last screen of a file stays in a slideshow: two seconds.
constexpr int slideshow_pause_frames = 140;

// The speed last chosen with + and -, in bits per second (or unlimited_speed);
// every playback starts at it.
extern int playback_speed;

// Plays the first `length` bytes of LoadBuffer as art of this ArtKind (with
// iCE colours when `ice_colours`) on a screen as wide as the picture, shown
// from its column `left` where it is wider than the host's room: in the
// view, + and - change the speed, Space pauses and goes on, End feeds the rest
// at once, Esc stops; once the data has ended, the last screen stays until a
// key. The cursor is hidden again at the end.
void play_in_view(ArtKind kind, int length, bool ice_colours, int left = 0);

// How a picture of a slideshow ended.
enum SlideEnd { SlideRanOut, SlideNext, SlidePrevious, SlideStop };

// Plays them as one picture of a slideshow: after `limit_frames` frames of
// playing (a negative limit: none) the rest comes at once, and the last
// screen stays for slideshow_pause_frames. Right or Space goes on to the next
// picture, Left to the one before; any other key stops the show. Returns a
// SlideEnd (the key is taken).
int play_in_slideshow(ArtKind kind, int length, bool ice_colours, int limit_frames);
