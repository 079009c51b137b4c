// Names are matched in the form the kind tests use (the name as found, in
// UTF-8 or as an archive gave it), so the text typed is turned into that form:
// its code page 437 characters into UTF-8. ASCII letters match in any case
// (folders are folded to capitals, files to small letters).
#include "browser/name_find.h"

#include "art/art_kind.h"
#include "art/cp437.h"
#include "browser/catalog.h"

namespace {

constexpr int folded_text_bytes = 3 * find_text_bytes;   // each character up to 3 bytes of UTF-8

void fold_text(const char *text, char *folded)
{
    int length = 0;
    for (int i = 0; text[i] != 0 && i < find_text_bytes - 1; i++)
        length += cp437_to_utf8(static_cast<unsigned char>(text[i]), folded + length);
    folded[length] = 0;
    lower_name(folded);
}

bool holds(int index, const char *folded)
{
    return contains_folded(entry_folded_name(index), folded);
}

}  // namespace

int find_entry(const char *text, int start)
{
    char folded[folded_text_bytes];
    fold_text(text, folded);
    if (folded[0] == 0 || entry_count == 0)
        return -1;
    if (start < 0 || start >= entry_count)
        start = 0;
    for (int step = 0; step < entry_count; step++) {
        int index = (start + step) % entry_count;
        if (holds(index, folded))
            return index;
    }
    return -1;
}

int count_entries_holding(const char *text)
{
    char folded[folded_text_bytes];
    fold_text(text, folded);
    if (folded[0] == 0)
        return 0;
    int count = 0;
    for (int index = 0; index < entry_count; index++)
        count += holds(index, folded) ? 1 : 0;
    return count;
}
