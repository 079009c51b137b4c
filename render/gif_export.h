#pragma once
// Playback as an animated GIF, drawn as the VGA draws it: the playback
// screen (25 rows of the picture's width) in a font's cells, one image every
// 2 hundredths of a second of playback where the screen changed (GIF delays
// count hundredths), attribute bit 7 as blink (blinking cells in their shown
// phase) or as bright backgrounds, no cursor. The last screen stays for
// gif_final_hundredths,
// then the animation starts again.
#include "art/art_kind.h"

struct Font;

constexpr int gif_ticks_per_second = 50;    // one possible image each 2 hundredths
constexpr int gif_final_hundredths = 300;   // the last screen's delay before the loop
// The largest animation written: two and a half times what the tallest art
// we know makes at 300 bps (50 MB); a slow speed over a still larger file
// passes it long before the end, where a GIF is of no use to anyone.
constexpr long gif_byte_ceiling = 128L * 1024 * 1024;
constexpr int gif_too_large = -2;   // what export_playback_gif returns past the ceiling

// Plays the first `length` bytes of LoadBuffer as art of this ArtKind on a
// screen `columns` cells wide (1 to picture_column_limit; its colours chosen
// for iCE when `ice_colours`) at `bits_per_second` (or unlimited_speed) and
// writes the animation drawn in `font` to `path`, whole or not at all,
// bit 7 blinking when `blink_enabled`. Returns the number of images written,
// gif_too_large (and nothing written) when the animation would pass
// gif_byte_ceiling, or -1 when the file cannot be written.
int export_playback_gif(const char *path, ArtKind kind, int length, int columns, const Font &font, bool ice_colours,
                        bool blink_enabled, int bits_per_second);
