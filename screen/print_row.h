#pragma once
// What a host leaves on the user's normal screen when the program ends.

// Prints one row of cells (character, attribute) on standard output as UTF-8
// text: zero bytes as blanks, trailing blanks left off, then a line end.
void print_screen_row(const unsigned char *row_cells);
