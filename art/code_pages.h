#pragma once
// Character maps: what each of the 256 codes shows, as Unicode, in a font of
// that map. A picture's font decides its map; the terminal shows its cells
// by it and the pixel fonts place their glyphs by it.

enum CharacterMap {
    MapCp437, MapCp737, MapCp775, MapCp850, MapCp852, MapCp855, MapCp857, MapCp860, MapCp861,
    MapCp863, MapCp865, MapCp866, MapCp869, MapLatin1,
    character_map_count
};

// The code page's number as SAUCE font names write it ("437"); "ISO 8859-1"
// for Latin-1.
const char *character_map_name(int map);
// The map of an IBM code page's number ("850"), or -1 when we have none.
int character_map_of_code_page(const char *digits);
// The code point of each code (code 0 and undefined codes: a blank).
const unsigned short *character_map_points(int map);
// The UTF-8 form of `code` in `map` into `out` (room for 3 bytes); returns
// its length. Never a control character.
int character_map_to_utf8(int map, unsigned char code, char *out);
