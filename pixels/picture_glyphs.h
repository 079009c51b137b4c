#pragma once
// The font a picture stores in its file (XBin, ArtWorx, iCE Draw), as the
// rasteriser draws it.
struct Font;

// The picture's own glyphs (picture_look) into `font`, `letter_width` (8 or
// 9) pixels a cell, as tall as they are; `high_half` gets the second 256
// glyphs of a 512-character font, the first 256 again otherwise. False,
// leaving both alone, when the picture has no font of its own.
bool picture_glyphs(int letter_width, Font &font, Font &high_half);
