#pragma once
// Fonts as the rasteriser draws them: the VGA's own 9 by 16 set, read from a
// console font file at start, and the fonts pictures ask for by name, read
// from the files their family lists. Hosts and tools that draw pixels share
// vga_font.
#include "art/font_faces.h"

struct PictureFont;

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

// Reads the glyphs of `face` from its family's files into `font`, placed by
// the face's character map, `letter_width` (8 or 9) wide and as tall as the
// family's cell. A character no file holds shows blank. False, with `font`
// undefined, when the family's first file cannot be read or is not an 8 pixel
// wide font of the family's glyph height.
bool load_font_face(const FontFace &face, int letter_width, Font &font);
// The picture's font as drawn: its face and letter width, each glyph's lines
// stretched as a 4:3 CRT showed them when `stretched`. False as above.
bool load_picture_font(const PictureFont &picture, bool stretched, Font &font);
// Whether two pictures ask for the same font, drawn the same way.
bool same_picture_font(const PictureFont &a, const PictureFont &b);
// Whether the picture's font is the VGA's own 9 by 16 set, vga_font.
bool picture_font_is_vga(const PictureFont &picture);
// Scan lines a cell of `height` lines shows on a 4:3 CRT, each line 1.35 times
// as tall as wide (720 by 400 shown as 4 by 3), to the nearest whole line.
int aspect_height(int height);
// `font` with every glyph's lines repeated to `height` (up to
// glyph_line_limit) lines, the nearest source line for each.
void stretch_font_lines(Font &font, int height);
