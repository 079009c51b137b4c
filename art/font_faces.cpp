// IBM's VGA and EGA character sets come from the console fonts of
// console-data and console-setup-linux. The 9x16 set is the one the viewer
// has always drawn; the 8x14 and 8x8 sets are console-setup's VGA fonts, with
// the few code page 437 pictures they lack (such as the peseta sign) from
// console-data's code page 865 fonts, which hold them where code page 437
// does. Letters of the other code pages come from console-setup's broader
// fonts of the same height.
//
// The Amiga's fonts have no bitmap source in Debian: fonts-amiga is an
// outline font whose "pixels" are shaped to look like a CRT's, and it does
// not rasterise to the Amiga's glyphs at any size. Amiga art is drawn with
// the VGA's 8x16 set in its ISO 8859-1 letters instead, 8 pixels wide, so at
// least its high bytes are the right letters.
#include "art/font_faces.h"

#include <cstdio>
#include <cstring>

#include "art/code_pages.h"

namespace {

const FontFile files_16[] = {
    {"console-data", "/usr/share/consolefonts/default8x16.psf.gz", MapCp437},
    {"console-setup-linux", "/usr/share/consolefonts/Uni2-VGA16.psf.gz", -1},
    {"console-setup-linux", "/usr/share/consolefonts/FullGreek-VGA16.psf.gz", -1},
    {"console-setup-linux", "/usr/share/consolefonts/FullCyrSlav-VGA16.psf.gz", -1},
};
const FontFile files_14[] = {
    {"console-setup-linux", "/usr/share/consolefonts/Uni2-VGA14.psf.gz", -1},
    {"console-data", "/usr/share/consolefonts/cp865-8x14.psf.gz", MapCp865},
    {"console-setup-linux", "/usr/share/consolefonts/FullGreek-VGA14.psf.gz", -1},
    {"console-setup-linux", "/usr/share/consolefonts/FullCyrSlav-VGA14.psf.gz", -1},
};
const FontFile files_8[] = {
    {"console-setup-linux", "/usr/share/consolefonts/Uni2-VGA8.psf.gz", -1},
    {"console-data", "/usr/share/consolefonts/cp865-8x8.psf.gz", MapCp865},
    {"console-setup-linux", "/usr/share/consolefonts/FullGreek-VGA8.psf.gz", -1},
    {"console-setup-linux", "/usr/share/consolefonts/FullCyrSlav-VGA8.psf.gz", -1},
};
const FontFile files_amiga[] = {
    {"console-data", "/usr/share/consolefonts/default8x16.psf.gz", MapCp437},
    {"console-setup-linux", "/usr/share/consolefonts/Uni2-VGA16.psf.gz", -1},
};

constexpr int count_16 = sizeof files_16 / sizeof files_16[0];
constexpr int count_14 = sizeof files_14 / sizeof files_14[0];
constexpr int count_8 = sizeof files_8 / sizeof files_8[0];
constexpr int count_amiga = sizeof files_amiga / sizeof files_amiga[0];

const char amiga_stand_in[] = "no Amiga bitmap font in Debian: the VGA's 8x16 glyphs in ISO 8859-1";

// Another name a family is known by in records.
struct FamilyAlias {
    const char *name;
    int family;
};
const FamilyAlias aliases[] = {
    {"Amiga mO'sOul", FamilyAmigaMosoul},
};

// Compares without regard to ASCII case.
bool same_name(const char *a, const char *b, int length)
{
    for (int i = 0; i < length; i++) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// `name` is the family's name, alone or followed by " nnn" for an IBM one.
bool matches_family(const char *name, int length, const char *family_name, bool ibm, int &map)
{
    int family_length = static_cast<int>(std::strlen(family_name));
    if (length < family_length || !same_name(name, family_name, family_length))
        return false;
    if (length == family_length) {
        map = ibm ? MapCp437 : MapLatin1;
        return true;
    }
    if (!ibm || name[family_length] != ' ')
        return false;
    char digits[8];
    int digit_count = length - family_length - 1;
    if (digit_count < 1 || digit_count >= static_cast<int>(sizeof digits))
        return false;
    std::memcpy(digits, name + family_length + 1, static_cast<size_t>(digit_count));
    digits[digit_count] = 0;
    map = character_map_of_code_page(digits);
    return map >= 0;
}

}  // namespace

const FontFamilyInfo font_families[font_family_count] = {
    {"IBM VGA", 9, 16, 16, true, nullptr, files_16, count_16},
    {"IBM VGA50", 9, 8, 8, true, nullptr, files_8, count_8},
    {"IBM VGA25G", 8, 19, 16, true, "no 8x19 set in Debian: the 8x16 glyphs, lines repeated to 19", files_16,
     count_16},
    {"IBM EGA", 8, 14, 14, true, nullptr, files_14, count_14},
    {"IBM EGA43", 8, 8, 8, true, nullptr, files_8, count_8},
    {"Amiga Topaz 1", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga Topaz 1+", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga Topaz 2", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga Topaz 2+", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga P0T-NOoDLE", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga MicroKnight", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga MicroKnight+", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
    {"Amiga mOsOul", 8, 16, 16, false, amiga_stand_in, files_amiga, count_amiga},
};

bool font_face_named(const char *name, FontFace &face)
{
    while (*name == ' ')
        name++;
    int length = static_cast<int>(std::strlen(name));
    while (length > 0 && name[length - 1] == ' ')
        length--;
    // The longest family name that fits wins: "IBM VGA50" before "IBM VGA".
    int best = -1;
    int best_length = -1;
    int best_map = 0;
    for (int family = 0; family < font_family_count; family++) {
        int map = 0;
        const FontFamilyInfo &info = font_families[family];
        int family_length = static_cast<int>(std::strlen(info.name));
        if (family_length > best_length && matches_family(name, length, info.name, info.ibm, map)) {
            best = family;
            best_length = family_length;
            best_map = map;
        }
    }
    for (const FamilyAlias &alias : aliases) {
        int map = 0;
        if (best < 0 && matches_family(name, length, alias.name, false, map)) {
            best = alias.family;
            best_map = map;
        }
    }
    if (best < 0)
        return false;
    face = {best, best_map};
    return true;
}

void font_face_name(const FontFace &face, char *out, int room)
{
    const FontFamilyInfo &info = font_families[face.family];
    if (info.ibm && face.map != MapCp437)
        std::snprintf(out, static_cast<size_t>(room), "%s %s", info.name, character_map_name(face.map));
    else
        std::snprintf(out, static_cast<size_t>(room), "%s", info.name);
}
