#pragma once
// The emulated text screen as the VGA draws it: 9 by 16 pixel cells, the
// ninth column of line-drawing characters continued, blink at 16 frames on and
// 16 off (or, with blink disabled, bright backgrounds), and the preset row
// scan. Pixels are colour numbers 0 to 15, one byte each, row-major; hosts
// map them to the palette when they present.
#include "art/text_screen.h"

struct Font;

constexpr int cell_width = 9;                              // pixels; the font's 8 and one more
constexpr int cell_height = 16;                            // scan lines
constexpr int screen_width = screen_columns * cell_width;  // 720
constexpr int screen_height = screen_rows * cell_height;   // 400
constexpr int screen_pixels = screen_width * screen_height;
constexpr int blink_frames = 16;   // frames a blinking foreground shows, then as many hidden
constexpr int cursor_blink_frames = 8;   // the cursor blinks twice as fast

// How attribute bit 7 is drawn: as the mode control register's bit 3 says.
enum BitSeven {
    BitSevenBlinkShown,     // blink enabled, foregrounds in their shown phase
    BitSevenBlinkHidden,    // blink enabled, foregrounds of blinking cells hidden
    BitSevenBackground,     // blink disabled: background colours 8 to 15
};

// One scan line (0 to font.height - 1) of a row of `columns` cells into
// columns * font.width pixels.
void render_scan_line(const unsigned char *row_cells, int columns, const Font &font, int glyph_line,
                      BitSeven bit_seven, unsigned char *pixels);
// The screen (80 by 25 cells of the VGA font) as shown in frame `frame_number`: the window of text memory
// (window_bytes: 25 rows and the row below) moved up `row_scan` scan lines.
void render_screen(const unsigned char *text_memory, int row_scan, bool blink_enabled,
                   long frame_number, unsigned char *pixels);
// How bit 7 is drawn in frame `frame_number`.
BitSeven bit_seven_in_frame(bool blink_enabled, long frame_number);
// The text memory as a screen of screen_height scan lines in `font`: as many
// rows as fit, moved up by `row_scan` (sixteenths of a row, as the view
// glides), the row below the last filling the bottom;
// (screen_columns * font.width) x screen_height pixels.
void render_screen_in_font(const unsigned char *text_memory, int row_scan, BitSeven bit_seven, const Font &font,
                           unsigned char *pixels);
// `row_count` rows of `columns` cells (2 * columns bytes a row), font.height
// scan lines each, blinking cells in their shown phase (or bright
// backgrounds): (columns * font.width) x (font.height * row_count) pixels.
void render_rows(const unsigned char *cells, int columns, int row_count, const Font &font,
                 bool blink_enabled, unsigned char *pixels);
// Draws the cursor over a rendered screen where it shows in frame
// `frame_number`: scan lines `start_line` to `end_line` of cell `cell` (row *
// 80 + column) in that cell's foreground colour, moved up `row_scan` lines.
void render_cursor(const unsigned char *text_memory, int cell, int start_line, int end_line, int row_scan,
                   long frame_number, unsigned char *pixels);
// Whether the cursor shows in that frame.
bool cursor_shown_in_frame(long frame_number);
// Whether blinking foregrounds show in that frame.
bool blink_shown_in_frame(long frame_number);
