#pragma once
// The font a picture stores in its file (XBin, ArtWorx, iCE Draw), as the
// rasteriser draws it.
struct Font;

// The picture's own glyphs (picture_look), `letter_width` (8 or 9) pixels a
// cell and as tall as they are, read afresh; null when the picture has no
// font of its own.
const Font *picture_own_font(int letter_width);
// The second 256 glyphs of a 512-character font, for the font that
// picture_own_font gave last (bright foregrounds choose them); null for any
// other font, or when the picture's font has 256.
const Font *high_half_of(const Font &font);
