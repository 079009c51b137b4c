#pragma once
// Where the art in a file's bytes ends: before the SAUCE record and its
// comments, and before DOS's end-of-file mark 1Ah as each kind of file
// uses it.

// ANSI art ends at its first 1Ah byte, or at `record_start` (where the
// record or its comment block begins; `length` when there is none), whichever
// comes first.
int ansi_art_end(const unsigned char *bytes, int length, int record_start);

// Plain text ends at the first of: `record_start`; a run of 1Ah bytes right
// before "SAUCE00" or "COMNT" (a damaged or misplaced record); a run of 1Ah
// bytes that lasts to the end. A run of 1Ah bytes right before the end is
// dropped with it; any other 1Ah is a character (code page charts draw it).
int text_art_end(const unsigned char *bytes, int length, int record_start);
