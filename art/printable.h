#pragma once
// Text from outside (file names, paths, TERM) in the program's own messages:
// a byte a terminal could take for a control never reaches it. Printable
// ASCII stands for itself, every other byte shows as '?'. A name longer than
// printed_name_limit bytes is shown by its start and its end around "...".
#include <cstdio>

constexpr int printed_name_limit = 160;

void print_printable(std::FILE *stream, const char *text);
// The same into `out`, cut to fit `capacity` bytes with its terminator.
void copy_printable(char *out, int capacity, const char *text);

// Characters that are never seen but change how text around them is shown or
// read: C1 controls, the bidirectional overrides, embeddings and isolates
// (U+202E turns "gpj.exe" around), zero-width and other invisible format
// characters. Names we make (the PNGs of a batch export) have none.
bool is_invisible_format(long code_point);
