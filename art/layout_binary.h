#pragma once
// The image formats whose cells are bare character/attribute pairs, row
// after row: BinaryText (.bin, at a width the file's SAUCE record or the
// user gives), ArtWorx (.adf: a version byte, a 64-colour EGA palette and a
// 16-line font before 80-column cells) and iCE Draw (.idf: a header with
// the picture's bounds, run-length cells, then a 16-line font and a
// palette at the end).

constexpr int binary_text_default_columns = 160;
constexpr int artworx_columns = 80;
constexpr int icedraw_header_bytes = 12;

// The width an iCE Draw header's bounds give, 1 to picture_column_limit
// (80 where they give none).
int icedraw_columns(const unsigned char *bytes, int length);

// Lays out `length` bytes of pairs at `columns` a row (1 or more); a byte
// left over is no cell, and cells past the last whole row are padding (a
// picture shorter than a row is one row).
void layout_binary_text(const unsigned char *bytes, int length, int columns);
// An ArtWorx file: the palette chooses 16 of its 64 colours as the EGA did.
// Too short for its header: an empty picture.
void layout_artworx(const unsigned char *bytes, int length);
// An iCE Draw file: the width from the header's bounds, the height from
// the cells the data holds (headers often state less). Too short for header,
// font and palette: an empty picture.
void layout_icedraw(const unsigned char *bytes, int length);
