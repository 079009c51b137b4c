#pragma once
// Small helpers that put bytes into LoadBuffer and read Canvas rows back as
// text, so that the layout tables read like the pictures they describe.
#include <string>
#include <string_view>

// Copies `bytes` into LoadBuffer and sets load_length: the layouts then read
// them all, as they stand (nothing prepared).
void load_bytes(std::string_view bytes);
// The characters of Canvas row `row`, without the trailing cells equal to
// `blank_cell` (character and attribute).
std::string row_text(int row, unsigned char blank_character, unsigned char blank_attribute);
// The attribute byte of a Canvas cell.
unsigned char attribute_at(int row, int cell);
// A run of `count` letters a, b, c ... wrapping after z.
std::string letters(int count);
