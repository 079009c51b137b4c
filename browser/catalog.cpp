// The catalogue: which entries of a directory are listed, as what, in which
// order.
#include "browser/catalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "art/grow_array.h"
#include "browser/directory_search.h"
#include "browser/shown_name.h"

namespace {

// Entries beyond the limit are gathered up to this many before the list is
// sorted and cut back to the limit, so a folder of any size costs bounded
// memory and n log n time.
constexpr int gathered_entry_limit = catalog_entry_limit + catalog_entry_limit / 4;

// Before the first listing the catalogue is this page of zero entries.
CatalogEntry empty_page[catalog_page_entries];

struct CatalogStore {
    CatalogEntry *entries; // what Catalog points at once an entry was added; null before
    int capacity;          // entries `entries` has room for
    char *names;           // the names, as found and folded, each zero-terminated
    int names_used;        // bytes of `names` in use
    int names_capacity;    // bytes `names` has room for
    bool full;             // an allocation failed: later entries are dropped
};

CatalogStore store = {nullptr, 0, nullptr, 0, 0, false};

// The entry being looked at by the scan, as the directory search yielded it,
// and its whole name, folded and tested here before it is added.
FoundEntry found_entry;
char work_name[found_name_bytes];

// Room for `entries` entries; false when memory ran out. Catalog leaves the
// page of zero entries it starts on for storage of its own, two pages at least.
bool reserve_entries(int entries)
{
    if (!grow_array(store.entries, store.capacity, entries, 2 * catalog_page_entries))
        return false;
    Catalog = store.entries;
    return true;
}

// Stores a name of `length` bytes and its terminator; its offset, or -1 when
// memory ran out or the store would pass what an int offset reaches.
int store_name(const char *name, int length)
{
    return append_text(store.names, store.names_capacity, store.names_used, name, length, 4096);
}

// Fills the fields the panel shows from the whole folded name.
void set_shown_name(CatalogEntry &entry, const char *folded_name)
{
    unsigned char shown[found_name_bytes];
    int length = shown_characters(folded_name, shown);
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, shown, length < catalog_name_field ? length : catalog_name_field);
    std::memset(entry.long_extension, 0, sizeof entry.long_extension);
    entry.long_name = length > catalog_name_field ? NameCut : NameInField;
    if (entry.long_name == NameInField || is_folder_kind(entry.kind))
        return;
    int last_dot = 0;   // 0: no dot after the first character
    for (int i = 1; i < length; i++)
        if (shown[i] == '.')
            last_dot = i;
    if (last_dot == 0)
        return;
    for (int i = 0; i < 3 && shown[last_dot + 1 + i] != 0; i++)
        entry.long_extension[i] = static_cast<char>(shown[last_dot + 1 + i]);
    // Shown whole after all, name and extension apart, when both fit.
    if (last_dot <= catalog_name_field && length - last_dot - 1 <= 3) {
        entry.long_name = NameApart;
        std::memset(entry.name + last_dot, 0, catalog_name_field - last_dot);
    }
}

// Names longer than a Linux name are cut to one, as the panel's work space holds.
int name_length(const char *name)
{
    return static_cast<int>(strnlen(name, found_name_bytes - 1));
}

// Sorts the entries gathered so far stably (equal names keep the order they
// came in, where an ordered insertion puts a name behind its equals), keeps
// the first catalog_entry_limit, and packs the names they use.
void settle()
{
    const char *names = store.names;
    std::stable_sort(Catalog, Catalog + entry_count,
                     [names](const CatalogEntry &a, const CatalogEntry &b) {
                         return name_greater(names + b.folded_at, names + a.folded_at);
                     });
    if (entry_count <= catalog_entry_limit)
        return;
    // The names of the entries that gave way go too: the kept ones are
    // copied into a new store of their own.
    char *packed = static_cast<char *>(std::malloc(static_cast<size_t>(store.names_capacity)));
    if (packed == nullptr) {
        entry_count = catalog_entry_limit;
        return;   // the store keeps the unused names; only room is lost
    }
    int used = 0;
    for (int i = 0; i < catalog_entry_limit; i++) {
        for (int *at : {&Catalog[i].found_at, &Catalog[i].folded_at}) {
            int length = static_cast<int>(std::strlen(store.names + *at)) + 1;
            std::memcpy(packed + used, store.names + *at, static_cast<size_t>(length));
            *at = used;
            used += length;
        }
    }
    std::free(store.names);
    store.names = packed;
    store.names_used = used;
    entry_count = catalog_entry_limit;
}

}  // namespace

CatalogEntry *Catalog = empty_page;
int entry_count;

bool name_greater(const char *a, const char *b)
{
    int i = 0;
    while (a[i] == b[i] && a[i] != 0)
        i++;
    return static_cast<signed char>(a[i]) > static_cast<signed char>(b[i]);
}

void lower_name(char *name)
{
    for (; *name; name++)
        if (*name >= 'A' && *name <= 'Z')
            *name = static_cast<char>(*name + 0x20);
}

void upper_name(char *name)
{
    for (; *name; name++)
        if (*name >= 'a' && *name <= 'z')
            *name = static_cast<char>(*name - 0x20);
}

void begin_catalog()
{
    entry_count = 0;
    store.names_used = 0;
    store.full = false;
}

void add_entry(const char *folded_name, const char *found_name, int kind, int member)
{
    if (folded_name[0] == ' ' || store.full)
        return;
    if (entry_count == gathered_entry_limit)
        settle();
    int found_at = store_name(found_name, name_length(found_name));
    int folded_at = found_at < 0 ? -1 : store_name(folded_name, name_length(folded_name));
    if (folded_at < 0 || !reserve_entries(entry_count + 1 + catalog_page_entries)) {
        store.full = true;
        return;
    }
    CatalogEntry &entry = Catalog[entry_count++];
    entry.kind = static_cast<unsigned char>(kind);
    entry.found_at = found_at;
    entry.folded_at = folded_at;
    entry.member = member;
    set_shown_name(entry, store.names + folded_at);
}

void finish_catalog()
{
    settle();
    // Room for the page of zero entries is kept whenever an entry is added;
    // an empty catalogue has it from the start.
    std::memset(static_cast<void *>(&Catalog[entry_count]), 0,
                catalog_page_entries * sizeof(CatalogEntry));
}

int scan_directory()
{
    begin_catalog();
    int status = find_first(&found_entry);
    if (status == 0) {
        do {
            std::memcpy(work_name, found_entry.name, sizeof work_name);
            lower_name(work_name);
            // A DOS search tells a directory by its size of 0 alone: an entry
            // of 0 bytes that is neither art nor an archive is listed as one.
            int kind = file_kind(work_name, found_entry.size, 0);
            if (kind == Archive) {
                upper_name(work_name);
                add_entry(work_name, found_entry.name, Archive);
            } else if (kind != NotArt) {
                add_entry(work_name, found_entry.name, kind);
            } else if (found_entry.size == 0) {
                upper_name(work_name);
                if (std::strcmp(work_name, ".") != 0)
                    add_entry(work_name, found_entry.name, Directory);
            }
            // Anything else is not art and cannot be entered: not listed.
        } while (find_next(&found_entry) == 0);
    }
    finish_catalog();
    return status == 0 ? 0 : -1;
}

const char *entry_found_name(int index)
{
    return store.names + Catalog[index].found_at;
}

const char *entry_folded_name(int index)
{
    return store.names + Catalog[index].folded_at;
}
