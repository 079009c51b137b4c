#include "art/art_kind.h"

namespace {

const char *const text_art_extensions[] = {".asc", ".txt", ".nfo", ".diz", ".cpp"};
const char *const ansi_art_extensions[] = {".ans"};

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

bool contains_any(const char *name, const char *const *extensions, int count)
{
    for (int i = 0; i < count; i++)
        if (contains_folded(name, extensions[i]))
            return true;
    return false;
}

}  // namespace

bool contains_folded(const char *name, const char *small_text)
{
    for (; *name; name++) {
        int i = 0;
        while (small_text[i] != 0 && lower(name[i]) == small_text[i])
            i++;
        if (small_text[i] == 0)
            return true;
    }
    return false;
}

ArtKind art_kind_of_name(const char *name)
{
    if (contains_any(name, text_art_extensions, 5))
        return TextArt;
    if (contains_any(name, ansi_art_extensions, 1))
        return AnsiArt;
    return NotArt;
}
