/*
 * Sorts a file into an ArtKind, by its name or by its first bytes. art_kind_of_name tries, in
 * order, the text extensions anywhere in the name, then the ANSI extension anywhere, then the
 * other formats at the name's end only. The first match wins. art_kind_of_content looks only for
 * fixed signatures at byte 0. All name tests fold ASCII capitals to small letters through lower,
 * so the extension strings here must be written in small letters.
 */
#include "art/art_kind.h"

#include <cstring>

namespace {

// The count of 5 passed to contains_any in art_kind_of_name must stay equal to this array's
// length.
const char *const text_art_extensions[] = {".asc", ".txt", ".nfo", ".diz", ".cpp"};
const char *const ansi_art_extensions[] = {".ans"};

// The other formats, told by the name's end only: their extensions are short
// and common enough (".bin") that one inside a name says nothing.
struct KindByEnd {
    const char *extension;
    ArtKind kind;
};
// Searched in this order and the first ending that matches wins; no entry is the ending of
// another.
const KindByEnd kinds_by_end[] = {
    {".xb", XBinArt},   {".bin", BinaryTextArt}, {".adf", ArtworxArt}, {".idf", IceDrawArt},
    {".tnd", TundraArt}, {".pcb", PcboardArt},   {".avt", AvatarArt},  {".rip", RipArt},
};

// Folds only ASCII A to Z; every other byte, including those above 7Fh, compares as it stands.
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

// The name must be longer than the extension, so ".xb" alone gives false while "a.xb" gives true.
bool ends_folded(const char *name, const char *extension)
{
    size_t length = std::strlen(name);
    size_t tail = std::strlen(extension);
    if (length <= tail)
        return false;   // ".xb" alone is a hidden name, not a picture
    for (size_t i = 0; i < tail; i++)
        if (lower(name[length - tail + i]) != extension[i])
            return false;
    return true;
}

bool starts_with(const unsigned char *bytes, int length, const char *signature, int signature_length)
{
    return length >= signature_length && std::memcmp(bytes, signature, static_cast<size_t>(signature_length)) == 0;
}

}  // namespace

// Tries `small_text` at each position of `name`. Where `name` ends, its 0 byte cannot match a
// letter, so the scan never reads past it. For example, "PIC.ANS" with ".ans" matches at position
// 3. An empty `small_text` matches any non-empty name.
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
    for (const KindByEnd &entry : kinds_by_end)
        if (ends_folded(name, entry.extension))
            return entry.kind;
    return NotArt;
}

ArtKind art_kind_of_content(const unsigned char *bytes, int length)
{
    // A file shorter than a signature never matches it: starts_with checks the length first.
    if (starts_with(bytes, length, "XBIN\x1A", 5))
        return XBinArt;
    if (starts_with(bytes, length, "\x18TUNDRA24", 9))
        return TundraArt;
    // iCE Draw wrote its version after an EOT byte: 1.4 and the older 1.3.
    if (starts_with(bytes, length, "\x04" "1.4", 4) || starts_with(bytes, length, "\x04" "1.3", 4))
        return IceDrawArt;
    return NotArt;
}
