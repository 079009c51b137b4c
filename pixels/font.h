#pragma once
// The VGA's 8 by 16 character set, read from a console font file at start.
// Hosts and tools that draw pixels share this one copy.

constexpr int glyph_count = 256;
constexpr int glyph_height = 16;   // scan lines per glyph
constexpr const char *console_font_path = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr const char *console_font_package = "console-data";

// One byte per scan line of each character code (code page 437 order); bit 7 is
// the leftmost pixel.
extern unsigned char font_glyphs[glyph_count][glyph_height];

// Reads a PSF font (version 1 or 2, gzipped or plain) with 8 by 16 glyphs into
// font_glyphs. False, leaving font_glyphs as it was, if the file is missing or
// is not such a font.
bool load_font(const char *path);
// The same from the font file's bytes already in memory.
bool parse_psf_font(const unsigned char *data, int length);
