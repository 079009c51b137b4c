#pragma once
// Finding entries of the catalogue by a part of their name, in any case.

constexpr int find_text_bytes = 48;   // the text typed, code page 437, terminator included

// The first entry from `start` on, going round past the end to the top, whose
// name holds `text` (code page 437, ASCII letters in any case); -1 when none
// does or `text` is empty.
int find_entry(const char *text, int start);
// How many entries hold it; 0 for an empty text.
int count_entries_holding(const char *text);
