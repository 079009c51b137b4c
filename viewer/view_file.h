#pragma once
// Shows one art file until the user leaves it with Esc or Enter.
// `name` opens the file as found in the current directory; `kind` is its
// ArtKind (TextArt 0, AnsiArt 1).
void view_file(const char *name, int kind);

// Lays out what LoadBuffer holds (an archive's member) as `kind` and shows
// it until the user leaves it.
void view_loaded(int kind);
