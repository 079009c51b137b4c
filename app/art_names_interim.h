#pragma once
// Stand-in for the catalogue's name tests until the browser lands; removed then.

// True when the lower-case name contains an extension of that kind.
bool is_text_art_name(const char *name);
bool is_ansi_art_name(const char *name);
