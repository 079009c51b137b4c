#pragma once
// The fonts a picture may ask for by name, as SAUCE records write them ("IBM
// VGA", "IBM EGA43 850", "Amiga Topaz 1+"): the cell each draws, its own
// letter spacing, its character map and the console font files, from Debian
// packages, that its glyphs are read from. Names and files only: the pixels
// library reads the glyphs, and the terminal needs nothing but the map.

// The font families; each IBM one takes any of the IBM code pages we have.
enum FontFamily {
    FamilyIbmVga, FamilyIbmVga50, FamilyIbmVga25g, FamilyIbmEga, FamilyIbmEga43,
    FamilyAmigaTopaz1, FamilyAmigaTopaz1Plus, FamilyAmigaTopaz2, FamilyAmigaTopaz2Plus,
    FamilyAmigaPotNoodle, FamilyAmigaMicroKnight, FamilyAmigaMicroKnightPlus, FamilyAmigaMosoul,
    font_family_count
};

// One file of a glyph set. Files are searched in their order for the
// character each code shows; a file without a Unicode table holds its glyphs
// in the order of `order` (a CharacterMap).
struct FontFile {
    const char *package;
    const char *path;
    int order;
};

constexpr int font_file_limit = 4;

struct FontFamilyInfo {
    const char *name;          // the SAUCE name without a code page
    int width;                 // its own letter spacing: 9 in VGA text modes, 8 otherwise
    int height;                // scan lines of its cell
    int glyph_height;          // scan lines of the glyphs read; stretched to `height` where less
    bool ibm;                  // takes IBM code pages; else ISO 8859-1
    const char *stand_in;      // where the glyphs are not the font's own: what is drawn instead
    const FontFile *files;
    int file_count;
};

extern const FontFamilyInfo font_families[font_family_count];

// A font as named: a family and a character map.
struct FontFace {
    int family;
    int map;
};

constexpr FontFace default_font_face = {FamilyIbmVga, 0};   // IBM VGA, code page 437

// The font a name asks for, matched without regard to case or spaces around
// it: "IBM VGA", "IBM VGA 850", "Amiga Topaz 2+"; also "Amiga mOsOul" for
// "Amiga mO'sOul". False when we do not know it.
bool font_face_named(const char *name, FontFace &face);
// The name of a face as SAUCE writes it, into `out` (room for 32 bytes).
void font_face_name(const FontFace &face, char *out, int room);
