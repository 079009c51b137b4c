#pragma once
// Browsing inside an archive: its members listed as a folder of sub-folders
// and art files, an archive inside it entered as a folder too (one level),
// members read into memory to be viewed. The current directory stays the
// archive's own all the while.

// True while the catalogue lists a folder inside an archive.
bool in_archive();

// Forgets every archive entered: the catalogue lists a real folder again,
// as the browser loop starts with one.
void close_archives();

// Enters the listed Archive entry `index`: lists its top folder. Returns an
// ArchiveProblem (browser/archive_listing.h): ArchiveWhole, or what kept the
// listing from being complete; with ArchiveUnreadable the folder is empty
// but for "..". Esc typed meanwhile stops the listing: ArchiveStopped, the
// folder then empty, to be left again.
int enter_archive(int index);

// Enters the listed Directory entry `index` of an archive's folder; ".."
// leaves the folder (and, at an archive's top, the archive). Returns the
// catalogue index of the entry just left: the folder or the archive.
int enter_archive_folder(int index);

// Leaves the folder shown, as ".." does; the index of the entry left.
int leave_archive_folder();

// Reads the member of listed entry `index` into LoadBuffer. Returns an
// ArchiveProblem: ArchiveWhole, ArchiveDamaged when only part could be read
// (that part is loaded), or ArchiveEncrypted and ArchiveUnreadable when
// nothing could (LoadBuffer is then empty); ArchiveStopped when Esc was typed.
int load_archive_member(int index);
