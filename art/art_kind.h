#pragma once
// Which layout an art file gets, told by its name: the catalogue lists by it,
// and the viewer and the render tool lay out by it.

enum ArtKind : unsigned char { TextArt = 0, AnsiArt = 1, NotArt = 2 };

// The kind a name's extensions make it, in any case of letters: `.asc`,
// `.txt`, `.nfo`, `.diz` (a pack's FILE_ID.DIZ) or `.cpp` anywhere in it make plain text (first, so
// `x.ans.txt` is text), `.ans` makes ANSI art, anything else is NotArt.
ArtKind art_kind_of_name(const char *name);
// Whether `small_text` (no capital letters) stands anywhere in `name`, the
// name's ASCII letters folded to small ones.
bool contains_folded(const char *name, const char *small_text);
