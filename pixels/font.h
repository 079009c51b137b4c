#pragma once
// The VGA's 8 by 16 character set, read from a console font file at start.
// Hosts and tools that draw pixels share this one copy.

constexpr int glyph_count = 256;
constexpr int glyph_height = 16;       // scan lines of a glyph in the VGA's console font
constexpr int glyph_line_limit = 32;   // the tallest glyph any font may have
constexpr const char *console_font_path = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr const char *console_font_package = "console-data";

// The shape of a character cell and the glyphs drawn in it. Every rasteriser
// call takes one, so a picture can be drawn with a font other than the VGA's.
struct Font {
    int width;    // pixels a cell: 8, or 9 with line-drawing continued into the ninth
    int height;   // scan lines a cell, 1 to glyph_line_limit
    // One byte per scan line of each character code; bit 7 is the leftmost
    // pixel. Lines from `height` on are unused.
    unsigned char glyphs[glyph_count][glyph_line_limit];
};

// The VGA's 9 by 16 font (code page 437 order), read at start by load_font.
extern Font vga_font;

// Reads a PSF font (version 1 or 2, gzipped or plain) with 8 by 16 glyphs into
// vga_font. False, leaving vga_font as it was, if the file is missing or is
// not such a font.
bool load_font(const char *path);
// The same from the font file's bytes already in memory.
bool parse_psf_font(const unsigned char *data, int length);
