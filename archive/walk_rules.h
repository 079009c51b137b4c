#pragma once
// What a walk over folders and archives takes, the same for the panel and
// the batch export: which names are hidden, what a file found is, and how
// many archives deep it goes.
#include "art/art_kind.h"

// Archives entered one inside another at most: an archive, and one inside it.
constexpr int archive_levels = 2;

// A file's kind beside TextArt, AnsiArt and NotArt: an archive, entered as a
// folder of its members.
constexpr int ArchiveToEnter = 126;

// Hidden as Unix hides a name, by a leading dot: left out on disk and in
// every folder of an archive.
inline bool is_hidden_name(const char *name) { return name[0] == '.'; }

// True when a part of `path` (`length` bytes, parts joined by '/') is hidden.
bool has_hidden_part(const char *path, long length);

// What a file named `name` of `size` bytes (-1 when its archive does not
// say) is, found inside `levels_entered` archives: ArchiveToEnter when it is
// not empty, has an archive's name and fewer than archive_levels are
// entered; else TextArt or AnsiArt by its name; else NotArt, not listed.
int file_kind(const char *name, long long size, int levels_entered);
