#pragma once
// Shows one art file until the user leaves it with Esc, Enter or q.
// `name` opens the file as found in the current directory; `kind` is its
// ArtKind (TextArt 0, AnsiArt 1). Returns FileFine once it was shown, or the
// FileProblem (viewer/load_file.h) that kept it from the screen: then nothing
// was shown.
#include "art/art_kind.h"

int view_file(const char *name, ArtKind kind);

// The same for what LoadBuffer already holds (an archive's member, read into
// memory): FileFine once shown, FileEmpty when it holds nothing to show.
int view_loaded(ArtKind kind);
