// A picture's font, letter width and aspect follow its SAUCE record and the
// options; names we do not know and broken records fall back to IBM VGA.
#include <gtest/gtest.h>

#include <cstring>

#include "art/code_pages.h"
#include "art/picture_font.h"

namespace {

// Builds a record of the given kinds, flags and font name, with every other field zero, so that
// only what a case varies can steer picture_font_for.
SauceRecord record_with(unsigned char data_type, unsigned char file_type, unsigned char flags, const char *font)
{
    // The empty initialiser zeroes the whole record: the tinfo fields, the title and the font
    // bytes after the name's terminator all start at 0.
    SauceRecord record = {};
    record.data_type = data_type;
    record.file_type = file_type;
    record.flags = flags;
    // Copies the terminator with the name, so the name must fit the font field with one byte to
    // spare.
    std::memcpy(record.font, font, std::strlen(font) + 1);
    return record;
}

}  // namespace

// Each case gives the record's data type, file type, flags and font name plus a request, then the
// face, letter width, stretch and unknown-name flag it expects.
TEST(PictureFont, FollowsTheRecordAndTheOptions)
{
    // The face the "--font wins" case asks for; the record in that case names an unknown font, so
    // only the request can yield VGA50.
    FontFace vga50 = {FamilyIbmVga50, MapCp437};
    // When has_record is false the record is still built but nullptr is passed, so its fields must
    // not matter.
    struct Case {
        const char *what;
        bool has_record;
        unsigned char data_type, file_type, flags;
        const char *font;
        FontRequest request;
        int family, map, width;
        bool stretched, unknown;
    };
    // Flag bits 1-2 choose the letter width: 0x02 gives 8, 0x04 gives 9, and 00 or the invalid 11
    // (0x06) keep the font's own width, which is 9 for VGA and 8 for EGA. Bits 3-4 choose the
    // aspect, where only 0x08 stretches. An unknown name falls back to VGA with CP437, but the
    // flags still set its width. Amiga fonts stay 8 wide even with 0x04. A bitmap record (data
    // type 2) gives the defaults with no unknown name, while binary text (type 5) is read like
    // character art.
    const Case cases[] = {
        {"no record: as always", false, 0, 0, 0, "", {}, FamilyIbmVga, MapCp437, 9, false, false},
        {"legacy flags: the font's own width", true, 1, 1, 0x00, "", {}, FamilyIbmVga, MapCp437, 9, false, false},
        {"8 pixels", true, 1, 1, 0x02, "IBM VGA", {}, FamilyIbmVga, MapCp437, 8, false, false},
        {"9 pixels", true, 1, 0, 0x04, "IBM EGA", {}, FamilyIbmEga, MapCp437, 9, false, false},
        {"the invalid 11: the font's own", true, 1, 1, 0x06, "IBM EGA", {}, FamilyIbmEga, MapCp437, 8, false, false},
        {"aspect 01 stretches", true, 1, 1, 0x08, "IBM VGA50", {}, FamilyIbmVga50, MapCp437, 9, true, false},
        {"aspect 10 is square", true, 1, 1, 0x10, "", {}, FamilyIbmVga, MapCp437, 9, false, false},
        {"bit 0 alone changes nothing here", true, 1, 1, 0x01, "", {}, FamilyIbmVga, MapCp437, 9, false, false},
        {"a code page", true, 1, 1, 0x02, "IBM VGA 866", {}, FamilyIbmVga, MapCp866, 8, false, false},
        {"names in any case and spacing", true, 1, 0, 0, " ibm ega43 850", {}, FamilyIbmEga43, MapCp850, 8,
         false, false},
        {"Amiga: Latin-1, never a ninth column", true, 1, 0, 0x04, "Amiga Topaz 1+", {}, FamilyAmigaTopaz1Plus,
         MapLatin1, 8, false, false},
        {"the other spelling", true, 1, 1, 0, "Amiga mO'sOul", {}, FamilyAmigaMosoul, MapLatin1, 8, false, false},
        {"an unknown name", true, 1, 1, 0x02, "Comic Sans", {}, FamilyIbmVga, MapCp437, 8, false, true},
        {"a code page we lack", true, 1, 1, 0, "IBM VGA 864", {}, FamilyIbmVga, MapCp437, 9, false, true},
        {"a family name run on", true, 1, 1, 0, "IBM VGA500", {}, FamilyIbmVga, MapCp437, 9, false, true},
        {"broken bytes, both fields 11", true, 1, 1, 0xFF, "\xFF\x1B[2J\x01", {}, FamilyIbmVga, MapCp437, 9,
         false, true},
        {"a bitmap's flags mean nothing here", true, 2, 0, 0x0A, "IBM VGA50", {}, FamilyIbmVga, MapCp437, 9,
         false, false},
        {"binary text carries them", true, 5, 80, 0x02, "IBM VGA50", {}, FamilyIbmVga50, MapCp437, 8, false,
         false},
        {"--font wins", true, 1, 1, 0, "Comic Sans", {true, vga50, 0, false}, FamilyIbmVga50, MapCp437, 9, false,
         false},
        {"--9px wins", true, 1, 1, 0x02, "", {false, {}, 9, false}, FamilyIbmVga, MapCp437, 9, false, false},
        {"--8px without a record", false, 0, 0, 0, "", {false, {}, 8, false}, FamilyIbmVga, MapCp437, 8, false,
         false},
        {"--aspect", true, 1, 1, 0x10, "", {false, {}, 0, true}, FamilyIbmVga, MapCp437, 9, true, false},
    };
    for (const Case &c : cases) {
        SauceRecord record = record_with(c.data_type, c.file_type, c.flags, c.font);
        // A null record must give the defaults, as the first case and "--8px without a record"
        // show.
        PictureFont font = picture_font_for(c.has_record ? &record : nullptr, c.request);
        EXPECT_EQ(font.face.family, c.family) << c.what;
        EXPECT_EQ(font.face.map, c.map) << c.what;
        EXPECT_EQ(font.letter_width, c.width) << c.what;
        EXPECT_EQ(font.stretched, c.stretched) << c.what;
        // Checked separately from the face, because an unknown name and a plain IBM VGA record
        // give the same face.
        EXPECT_EQ(font.name_unknown, c.unknown) << c.what;
    }
}

// Every face that has a name must parse back to the same family and map.
TEST(PictureFont, NamesGoBackAndForth)
{
    for (int family = 0; family < font_family_count; family++)
        for (int map = 0; map < character_map_count; map++) {
            // Keeps only the pairs that occur: IBM families with an IBM code page, and the other
            // families with Latin-1 only.
            if (font_families[family].ibm != (map != MapLatin1))
                continue;
            // Assumes every name, with its code page suffix, fits in 31 characters.
            char name[32];
            font_face_name({family, map}, name, sizeof name);
            FontFace face = {};
            // ASSERT ends the test at the first name that does not parse back, and the streamed
            // name tells which one.
            ASSERT_TRUE(font_face_named(name, face)) << name;
            EXPECT_EQ(face.family, family) << name;
            EXPECT_EQ(face.map, map) << name;
        }
}

TEST(PictureFont, CharacterMapsShowTheirLetters)
{
    // The zeroed array provides the terminator after the two bytes that é takes, which
    // EXPECT_STREQ needs.
    char utf8[4] = {};
    // In Latin-1, byte 0xE9 is U+00E9, which UTF-8 encodes as C3 A9.
    EXPECT_EQ(character_map_to_utf8(MapLatin1, 0xE9, utf8), 2);
    EXPECT_STREQ(utf8, "\xC3\xA9") << "e acute, not a box piece";
    // In CP437 the same byte is Θ (U+0398), so the map really changes the result.
    EXPECT_EQ(character_map_points(MapCp437)[0xE9], 0x0398);
    EXPECT_EQ(character_map_points(MapCp866)[0x80], 0x0410) << "Cyrillic A";
    EXPECT_EQ(character_map_points(MapCp850)[0x9B], 0x00F8);
    // No map may yield a C0 or C1 control point, including for codes 0-31, which must come out as
    // printable glyphs.
    for (int map = 0; map < character_map_count; map++)
        for (int code = 0; code < 256; code++)
            ASSERT_TRUE(character_map_points(map)[code] >= 0x20 &&
                        (character_map_points(map)[code] < 0x7F || character_map_points(map)[code] >= 0xA0))
                << "never a control character: map " << map << " code " << code;
    // Code pages are looked up by their number as text; a page with no map gives -1 and no error.
    EXPECT_EQ(character_map_of_code_page("850"), MapCp850);
    EXPECT_EQ(character_map_of_code_page("864"), -1);
}
