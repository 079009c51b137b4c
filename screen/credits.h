#pragma once
// What a host leaves on the user's normal screen when the program ends.

// Prints the credit rows (the first credit_rows rows of text memory) on
// standard output as UTF-8 text, one line each: zero bytes as blanks,
// trailing blanks left off.
void print_credits();
