// The catalogue: which entries of a directory are listed, as what, in which
// order.
#include "browser/catalog.h"

#include <cstring>

#include "browser/directory_search.h"
#include "browser/shown_name.h"

CatalogEntry Catalog[catalog_storage_entries];
CatalogName catalog_names[catalog_capacity];
int entry_count;

namespace {

// The entry being looked at by the scan, as the directory search yielded it,
// and its whole name, folded and tested here before it is inserted.
FoundEntry found_entry;
char work_name[found_name_bytes];

const char *folded_name_of(const CatalogEntry &entry)
{
    return catalog_names[entry.name_slot].folded;
}

// The first place whose entry sorts after `name`, where a walk down from the
// end would stop, found in a few comparisons: a new name goes behind the equal
// ones already listed. Places are 0 to entry_count.
int place_after(const char *name)
{
    int low = 0;
    int high = entry_count;
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (name_greater(folded_name_of(Catalog[middle]), name))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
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
    if (entry.long_name == NameInField || entry.kind == Directory)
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

// The whole field is written, so nothing of an earlier name stays behind it.
void copy_name(char *field, const char *name)
{
    size_t length = strnlen(name, found_name_bytes - 1);
    std::memcpy(field, name, length);
    std::memset(field + length, 0, found_name_bytes - length);
}

}  // namespace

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

void insert_entry(const char *folded_name, const char *found_name, int kind)
{
    if (folded_name[0] == ' ')
        return;
    int place = place_after(folded_name);
    if (place >= catalog_capacity)
        return;   // full, and every listed name sorts before this one
    int slot = entry_count;
    int entries_moved = entry_count - place;
    if (entry_count == catalog_capacity) {
        // The last entry gives way, and its name slot takes the new name.
        slot = Catalog[catalog_capacity - 1].name_slot;
        entries_moved--;
    } else {
        entry_count++;
    }
    // The greater entries move up one place as one block.
    std::memmove(&Catalog[place + 1], &Catalog[place], entries_moved * sizeof(CatalogEntry));

    copy_name(catalog_names[slot].found, found_name);
    copy_name(catalog_names[slot].folded, folded_name);
    CatalogEntry &entry = Catalog[place];
    entry.kind = static_cast<unsigned char>(kind);
    entry.name_slot = slot;
    // From the stored copy, which is cut to the length the panel's work space holds.
    set_shown_name(entry, catalog_names[slot].folded);
}

int scan_directory()
{
    std::memset(Catalog, 0, sizeof Catalog);
    entry_count = 0;
    if (find_first(&found_entry) != 0)
        return -1;
    do {
        copy_name(work_name, found_entry.name);
        lower_name(work_name);
        ArtKind kind = art_kind_of_name(work_name);
        if (kind != NotArt) {
            insert_entry(work_name, found_entry.name, kind);
        } else if (found_entry.size == 0) {
            upper_name(work_name);
            if (std::strcmp(work_name, ".") != 0)
                insert_entry(work_name, found_entry.name, Directory);
        }
        // Anything else is not art and cannot be entered: not listed.
    } while (find_next(&found_entry) == 0);
    return 0;
}

const char *entry_found_name(int index)
{
    return catalog_names[Catalog[index].name_slot].found;
}
