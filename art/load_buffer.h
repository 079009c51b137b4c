#pragma once
// The bytes of the file being viewed, as read, for the layouts to lay out.
// Address space for the whole ceiling is reserved at start; memory follows
// what is in use, since a smaller file hands the rest back.

constexpr int load_limit_bytes = 64 * 1024 * 1024;   // a longer file is read up to here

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
