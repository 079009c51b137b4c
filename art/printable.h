#pragma once
// Text from outside (file names, paths, TERM) in the program's own messages:
// a byte a terminal could take for a control never reaches it. Printable
// ASCII stands for itself, every other byte shows as '?'.
#include <cstdio>

void print_printable(std::FILE *stream, const char *text);
// The same into `out`, cut to fit `capacity` bytes with its terminator.
void copy_printable(char *out, int capacity, const char *text);
