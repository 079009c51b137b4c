#pragma once
// Art bytes fed to the playback screen one after the other, as a terminal
// received them: ANSI art through the control-sequence rules of the ANSI
// layout, plain text with its own line ends and tabs and no control
// sequences. The feed can stop after any byte and go on later.
#include "art/art_kind.h"
#include "art/picture_width.h"

// Clears the playback screen, `columns` cells wide, and starts the rules for
// art of this ArtKind; `ice_colours`: the file asks for bright backgrounds in
// place of blink. The image formats (XBin, BinaryText, ArtWorx, iCE Draw)
// hold no stream to play: the prepared art is laid out and its top shown at
// once.
void feed_start(ArtKind kind, bool ice_colours = false, int columns = default_picture_columns);
// The bytes of the `length` prepared ones that playback feeds: none for the
// image formats, shown whole by feed_start.
inline int feed_length(ArtKind kind, int length)
{
    return is_image_kind(kind) ? 0 : length;
}
// Feeds LoadBuffer[from] to LoadBuffer[to - 1]. A byte that UTF-8 art
// decoded to a glyph (load_byte_is_glyph) is a character, never a control.
void feed_bytes(int from, int to);
// The data has ended: what was held back for a byte to come is settled (an
// ESC with nothing after it is a character).
void feed_end();
