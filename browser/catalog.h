#pragma once
// The catalogue of the current directory: the art files and directories the
// panel lists, each with its kind, in the order the panel shows them.

constexpr int catalog_capacity = 10000;       // entries listed at most
constexpr int catalog_page_entries = 15;      // one panel page
// Behind the last entry that can be listed lies one more page of all-zero
// entries, so a page drawn from any reachable top stays inside the storage.
constexpr int catalog_storage_entries = catalog_capacity + catalog_page_entries;
constexpr int catalog_name_field = 20;        // bytes of the name as the panel shows it
constexpr int found_name_bytes = 256;         // a Linux name and its terminator

#include "viewer/art_kind.h"

// An entry's kind: an art file's ArtKind (TextArt 0, AnsiArt 1), or this.
constexpr unsigned char Directory = 127;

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
    unsigned char kind;                       // TextArt, AnsiArt or Directory
    // LongName: how a name of more characters than the field holds is shown.
    unsigned char long_name;
    // Up to three code page 437 characters after the last dot of a long file
    // name, zero-padded; zero for directories and short names.
    char long_extension[3];
    int name_slot;                            // index into catalog_names, 0 to capacity - 1
};

// The whole name of a listed entry: as found on disk (what chdir and fopen
// receive) and folded (what the kind tests and the order use).
struct CatalogName {
    char found[found_name_bytes];
    char folded[found_name_bytes];
};

// Entries 0 to entry_count - 1 in ascending order of name_greater; every entry
// behind them is all zero bytes.
extern CatalogEntry Catalog[catalog_storage_entries];
extern CatalogName catalog_names[catalog_capacity];
extern int entry_count;                       // 0 to catalog_capacity

// Rebuilds the catalogue from the current directory: 0 when the directory
// yielded any entry, -1 when it yielded none (it could not be listed).
int scan_directory();
// Puts an entry into its ordered place. A name beginning with a space is left
// out. When the catalogue is full the entries that sort last give way, so the
// list always holds the first catalog_capacity names in order.
void insert_entry(const char *folded_name, const char *found_name, int kind);
// True when name a sorts after name b: bytes compared as signed values, the
// terminator included.
bool name_greater(const char *a, const char *b);
// Fold the ASCII letters of a whole zero-terminated name in place.
void lower_name(char *name);
void upper_name(char *name);

// The name as found on disk of listed entry `index`.
const char *entry_found_name(int index);
