#pragma once
// The slideshow: every art file of the listed folder (or archive folder)
// played in turn.

// Plays the art files of the Catalog in its order, each at the playback speed
// last chosen and held on its last screen for a moment, until a key stops it
// or the last has played. Returns the index of the entry played last, or -1
// when there was none to play.
int run_slideshow();
