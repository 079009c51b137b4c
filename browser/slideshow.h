#pragma once
// The slideshow: every art file of the listed folder (or archive folder)
// played in turn.

// Seconds a file of the slideshow plays at most before the rest of it comes
// at once (--slide-limit); 0 shows each file's last screen at once.
constexpr int default_slide_limit_seconds = 60;
constexpr int longest_slide_limit_seconds = 86400;
extern int slide_limit_seconds;

// Plays the art files of the Catalog in its order, each at the playback speed
// last chosen and held on its last screen for a moment, until a key stops it
// or the last has played; Right and Space go on to the next file, Left back
// to the one before. Returns the index of the entry played last, or -1 when
// there was none to play.
int run_slideshow();
