#pragma once
// XBin pictures (.xb): an 11-byte header ("XBIN", 1Ah, width and height in
// cells, the font's height, flags), then as the flags say a palette of 16
// 6-bit colours, a font of 256 or 512 glyphs, and the cells, raw or in runs.

constexpr int xbin_header_bytes = 11;
constexpr unsigned char xbin_flag_palette = 0x01;
constexpr unsigned char xbin_flag_font = 0x02;
constexpr unsigned char xbin_flag_compressed = 0x04;
constexpr unsigned char xbin_flag_non_blink = 0x08;
constexpr unsigned char xbin_flag_512_characters = 0x10;

// The picture's width as the header gives it, 1 to picture_column_limit (a
// wider one shows its left part; none, or a header cut short, gives 1).
int xbin_columns(const unsigned char *bytes, int length);
// Whether the header asks for bright backgrounds in place of blink.
bool xbin_asks_ice_colours(const unsigned char *bytes, int length);

// Lays the `length` bytes out on the Canvas with their palette and font
// (picture_look). Cells the data does not reach stay blank; a header that
// is cut short gives an empty picture.
void layout_xbin(const unsigned char *bytes, int length);
