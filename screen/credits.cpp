/*
 * Prints the top credit_rows rows of text memory on standard output as UTF-8 lines, each character
 * turned from code page 437 and trailing blanks or zero bytes cut off.
 */
#include "screen/credits.h"

#include <cstdio>

#include "art/cp437.h"
#include "screen/screen.h"
#include "screen/vga.h"

namespace {

void print_screen_row(const unsigned char *row_cells)
{
    char line[screen_columns * 3 + 1];
    int length = 0;
    int kept = 0;   // length up to the last glyph that is not a blank
    for (int column = 0; column < screen_columns; column++) {
        // Each cell is a character byte then an attribute byte; only the character is printed.
        unsigned char character = row_cells[column * 2];
        length += cp437_to_utf8(character, line + length);
        if (character != 0 && character != ' ')
            kept = length;
    }
    // A row of only blanks gives kept 0, so just an empty line.
    line[kept] = '\n';
    std::fwrite(line, 1, kept + 1, stdout);
}

}  // namespace

void print_credits()
{
    for (int row = 0; row < credit_rows; row++)
        print_screen_row(vga.text_memory + row * row_bytes);
    std::fflush(stdout);
}
