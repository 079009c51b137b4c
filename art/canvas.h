#pragma once
// The storage the viewer's parts share: the bytes of the file being viewed
// and the tall page they are laid out on. Each has a ceiling, for which
// address space is reserved at start; memory follows what is in use, since a
// page costs memory only once written and a smaller file hands the rest back.

constexpr int load_limit_bytes = 64 * 1024 * 1024;   // a longer file is read up to here
constexpr int canvas_row_limit = 100000;             // rows from here on are dropped
constexpr int canvas_row_bytes = 160;                // the row layout of a ScreenFrame
// Rows every layout sets to its blank cell, however short the picture: the
// view's window of a screen and the row below it.
constexpr int canvas_start_rows = 26;
// Rows whose memory a new picture keeps (640 KiB): enough for most art, and
// all a short picture after a tall one holds on to.
constexpr int canvas_kept_rows = 4096;

// The bytes to lay out; only the first load_length count.
extern unsigned char *LoadBuffer;
// Bytes LoadBuffer holds: load_limit_bytes, or the old 50,016 when the
// address space is too short to reserve that.
extern int load_capacity;
// Bytes of LoadBuffer the layouts read, 0 to load_capacity: all that was
// read, until prepare_art cuts it to the art alone.
extern int load_length;

// For UTF-8 art, one bit a byte of LoadBuffer (bit i % 8 of byte i / 8), set
// where a byte below 20h is a character decoded from UTF-8 and so a glyph,
// never a control (a UTF-8 arrow left is the glyph 1Bh, not an ESC). Null
// when the art holds no such byte, as in every code page 437 file.
extern unsigned char *load_glyph_bits;
inline bool load_byte_is_glyph(int position)
{
    return load_glyph_bits != nullptr && (load_glyph_bits[position >> 3] >> (position & 7) & 1) != 0;
}
// Room for load_glyph_bits over the whole LoadBuffer, all zero: whoever marks
// glyphs sets load_glyph_bits to it.
unsigned char *load_glyph_bit_store();

// Sets load_length after LoadBuffer was filled from its start, and hands
// back the memory of the bytes past it that an earlier, longer file used.
// Glyph marks of the earlier file are dropped.
void load_buffer_filled(int length);

// Cells (character, attribute), row-major, canvas_row_capacity rows; written
// only by the layouts, through canvas_start and canvas_reach_row.
extern unsigned char *Canvas;
// Rows Canvas holds: canvas_row_limit, or the old 3,125 when the address
// space is too short to reserve that. All of them may be read.
extern int canvas_row_capacity;
// Height of the picture in Canvas rows, from row 0: 0 to canvas_row_capacity.
extern int canvas_rows;
// Rows from row 0 the current picture has taken, each written or blank:
// canvas_start_rows to canvas_row_capacity. Every row below is all zero.
extern int canvas_dirty_rows;

// Starts a new picture whose unwritten cells are (`character`, `attribute`):
// the first canvas_start_rows rows get that cell, and every row below them
// is zero again, its memory handed back from row canvas_kept_rows on.
void canvas_start(unsigned char character, unsigned char attribute);

// Takes rows up to `row` (0 or more) into the picture, each new one blank.
// False when `row` lies at or past canvas_row_capacity: what would go there
// is dropped.
bool canvas_take_rows_to(int row);
inline bool canvas_reach_row(int row)
{
    return row < canvas_dirty_rows || canvas_take_rows_to(row);
}
