#pragma once
// The catalogue of the current folder: the art files, directories and
// archives the panel lists, each with its kind, in the order the panel shows
// them. Its storage grows with the folder, up to a ceiling no real folder nears.

constexpr int catalog_entry_limit = 1000000;  // entries listed at most
constexpr int catalog_page_entries = 15;      // one panel page
constexpr int catalog_name_field = 20;        // bytes of the name as the panel shows it
constexpr int found_name_bytes = 256;         // a Linux name and its terminator

#include "archive/walk_rules.h"
#include "art/art_kind.h"

// An entry's kind beside an art file's ArtKind (TextArt 0, AnsiArt 1): an
// entry the browser enters on Enter. An archive is listed and shown as a
// directory is, and entered as a folder of its members: the kind the walk's
// rules give it.
constexpr unsigned char Directory = 127;
constexpr unsigned char Archive = ArchiveToEnter;

// Directories and archives: upper-case names, never split at a dot, <D>.
constexpr bool is_folder_kind(int kind) { return kind == Directory || kind == Archive; }

enum LongName : unsigned char {
    NameInField = 0,   // 20 characters or fewer: the field holds it all
    NameCut = 1,       // the field holds its first 20; the panel cuts it with a mark
    NameApart = 2,     // a file name whose part before its last dot fits the field and
                       // its extension the three cells: the field holds that part alone
};

struct CatalogEntry {
    // The first 20 characters of the folded name in code page 437, zero
    // after the name when it is shorter.
    char name[catalog_name_field];
    unsigned char kind;                       // TextArt, AnsiArt, Directory or Archive
    // LongName: how a name of more characters than the field holds is shown.
    unsigned char long_name;
    // Up to three code page 437 characters after the last dot of a long file
    // name, zero-padded; zero for folders and short names.
    char long_extension[3];
    int found_at;      // byte offset in the name store of the name as found
    int folded_at;     // byte offset in the name store of the folded name
    int member;        // in an archive: the member's index in its listing; else -1
};

// Entries 0 to entry_count - 1 in ascending order of name_greater, equal names
// in the order they were added; behind them at least a page of all-zero
// entries, so a page drawn from any reachable top stays inside the storage.
extern CatalogEntry *Catalog;
extern int entry_count;                       // 0 to catalog_entry_limit

// Rebuilds the catalogue from the current directory: 0 when the directory
// yielded any entry, -1 when it yielded none (it could not be listed).
int scan_directory();

// Building a listing: begin, add every entry in any order, finish. A name
// beginning with a space is left out. finish sorts in n log n into exactly the
// order inserting each entry behind the equal ones already listed would give;
// past catalog_entry_limit the entries that sort last give way.
void begin_catalog();
void add_entry(const char *folded_name, const char *found_name, int kind, int member = -1);
void finish_catalog();

// True when name a sorts after name b: bytes compared as signed values, the
// terminator included.
bool name_greater(const char *a, const char *b);
// Fold the ASCII letters of a whole zero-terminated name in place.
void lower_name(char *name);
void upper_name(char *name);

// The whole name of listed entry `index`: as found (what chdir and open
// receive, or a member's name in its archive) and folded (what the kind tests
// and the order use).
const char *entry_found_name(int index);
const char *entry_folded_name(int index);
