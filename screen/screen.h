#pragma once
// The text screen and keyboard as the program sees them: colour text mode 3
// (80 by 25 cells in text memory), the display's preset row scan, a signal once
// per displayed frame and BIOS-style key values. Every host gives the core these
// same verbs; nothing above screen/ knows which host it runs on.

#include "art/picture_font.h"
#include "art/text_screen.h"

// The largest text screen drawn: a larger terminal is shown a notice instead.
constexpr int largest_screen_columns = 1000;
constexpr int largest_screen_rows = 500;
// The VGA's 32 KiB, grown to hold the largest screen and the row below it.
constexpr int text_memory_bytes = 2 * largest_screen_columns * (largest_screen_rows + 1);
constexpr int text_mode = 3;
// The program ends with its credits in the top rows of the screen; a host
// that gives the user's own screen back leaves these rows on it.
constexpr int credit_rows = 4;
// The most rows a screen shows: 50 with an 8-line font in the window.
constexpr int most_screen_rows = 50;

constexpr int port_crt_index = 0x3D4;
constexpr int port_crt_data = 0x3D5;
constexpr int port_input_status = 0x3DA;          // bit 3: vertical retrace; reading resets 3C0h to index
constexpr int port_attribute = 0x3C0;             // attribute controller: index, then data, in turn
constexpr int port_attribute_read = 0x3C1;        // the selected attribute register, read
constexpr int crt_preset_row_scan = 0x08;
constexpr int crt_cursor_location_high = 0x0E;
constexpr int crt_cursor_location_low = 0x0F;
constexpr int attribute_mode_control = 0x10;      // bit 3: attribute bit 7 blinks (1) or brightens the background (0)
constexpr int attribute_palette_source = 0x20;    // in the index: the display reads the palette (stays on)
constexpr int attribute_pixel_panning = 0x13;     // in 9-dot text: 8 no shift, 0 to 7 one to eight pixels left

// The colour text memory; null until map_video_memory. The screen's rows lie
// in it one after the other, 2 * screen_size_columns() bytes each, and the
// row below the last (gliding brings it in).
extern unsigned char *video_memory;

// Mode 3: 80 by 25 colour text, every cell blank with attribute 07h, row scan 0,
// default cursor, blink enabled, the screen's size 80 by 25. Other modes are not supported and change nothing.
void set_video_mode(int mode);
// Hides the cursor until the next mode set or show_cursor.
void hide_cursor();
// Shows the cursor in the mode's shape (scan lines 13 and 14 of its cell).
void show_cursor();
// Puts the cursor on the cell at byte offset `offset` (row * 2 * columns +
// cell * 2) of the screen.
void set_cursor_position(int offset);
// Points video_memory at the text memory.
void map_video_memory();
// Returns at the start of the next displayed frame, never twice in one frame.
void wait_retrace();
// The picture starts value scan lines (0 to 15) into the first row; the bottom
// lines then come from the 26th row of text memory.
void set_row_scan(int value);
// The picture moved `pixels` (0 to 8) pixels of a 9-pixel cell to the left,
// through the attribute controller's pixel panning register; the right edge
// then shows that much of the column past the screen's room (the view puts
// it there: the sideways twin of the row below for set_row_scan). 0 after a
// mode set.
void set_pixel_pan(int pixels);
// Whether the host moves the picture sideways by pixels (the window); a
// terminal shows whole cells and ignores set_pixel_pan.
bool screen_pans_by_pixels();
// Attribute bit 7 blinks the foreground (true, as after a mode set) or
// selects the bright backgrounds 8 to 15 (false), through the attribute
// controller's mode control register.
void set_blink(bool enabled);
// Waits for a keystroke: its character code, or 100h plus its scan code for an
// extended key.
int read_key();
// 0 when no keystroke waits, nonzero when one does; never blocks.
int key_waiting();
// How many of the screen's rows, from the top, the host shows: all on the VGA
// and in the window (up to most_screen_rows with a shorter picture font
// there), the terminal's height up to them; at least 1. The view's bottom
// limit and its pages follow it; it may change at any frame (a resize).
int shown_rows();
// The rows from the top without which the screen now shown is of no use (the
// panel's list ends on row 20). A host that shows fewer, or fewer than 80
// columns, shows one line naming the size needed instead, until it is resized.
void set_rows_needed(int rows);
// The text screen's size in cells, 1 to the largest: 80 by 25 after a mode
// set; the view sets what the host has room for. Keeps the cells' bytes.
void set_screen_size(int columns, int rows);
int screen_size_columns();
int screen_size_rows();
// The largest screen the host shows whole: the terminal's size (up to the
// largest screen), as many columns as the display holds in the window, 80 by
// 25 on the VGA.
void screen_room(int &columns, int &rows);
// The picture's font from now on, as a VGA's character generator is loaded
// with one: the window draws the cells in it, as many rows as fit its 400
// scan lines; the terminal shows the codes by its character map. A mode set
// brings back IBM VGA.
void set_picture_font(const PictureFont &font);
// The picture's own 16 colours and glyphs (picture_look: XBin, ArtWorx and
// iCE Draw store them) from now on, as a VGA's DAC and character generator
// are loaded with them; false: the VGA's again. Its own glyphs win over the
// picture font. A mode set brings back the VGA's.
void set_picture_look(bool own);
// The colours beyond the 16 of the cells now in video memory, laid out as
// video memory is (two bytes a cell: table indices of cell_colours.h, 0 for
// the attribute's colour), `bytes` of them; null: none. Shown with the
// picture's look; what playback or the panel put in video memory has none.
void set_video_colours(const unsigned char *colours, int bytes);
// Names what the screen shows (the file viewed, or the folder listed) where
// the host has a title to show it in: the window's. Bytes as found on disk.
void set_title(const char *name);
int read_port(int port);
void write_port(int port, int value);
