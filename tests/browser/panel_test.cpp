// The panel: the image built into the program, and the frames drawn from it
// and one page of the catalogue.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "browser/catalog.h"
#include "browser/panel.h"

namespace {

// The image is read from the source tree. If it cannot be opened, the vector is empty, so the size
// assertions fail instead of the tests reading past it.
std::vector<unsigned char> panel_file()
{
    std::vector<unsigned char> bytes;
    FILE *file = std::fopen(QUINCE_SOURCE_DIR "/browser/panel.bin", "rb");
    if (!file)
        return bytes;
    int byte;
    while ((byte = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<unsigned char>(byte));
    std::fclose(file);
    return bytes;
}

// 15 rows, 6 to 20, of 25 columns, 3 to 27.
bool in_list_area(int row, int column)
{
    return row >= 6 && row <= 20 && column >= 3 && column <= 27;
}

// A frame is screen_rows rows of row_bytes each, with two bytes per cell: the character, then its
// attribute.
unsigned char character_at(const unsigned char *frame, int row, int column)
{
    return frame[row * row_bytes + column * 2];
}

unsigned char attribute_at(const unsigned char *frame, int row, int column)
{
    return frame[row * row_bytes + column * 2 + 1];
}

// Columns 3 to 27 of a list row, a zero character shown as '|'.
std::string list_row(int row)
{
    std::string text;
    for (int column = 3; column <= 27; column++) {
        unsigned char character = character_at(PanelFrame, row, column);
        text += character == 0 ? '|' : static_cast<char>(character);
    }
    return text;
}

// Attributes of columns 3 to 27: '.' for 07h, 'B' for the bar's 70h.
std::string list_row_attributes(int row)
{
    std::string text;
    for (int column = 3; column <= 27; column++) {
        unsigned char attribute = attribute_at(PanelFrame, row, column);
        text += attribute == 0x07 ? '.' : attribute == 0x70 ? 'B' : '?';
    }
    return text;
}

// A list row holding no characters at all, as list_row shows it.
const std::string blank_row(25, '|');
const std::string plain_attributes(25, '.');
// The first two columns of the list area keep attribute 07h; the bar covers columns 5 to 27.
const std::string bar_attributes = "..BBBBBBBBBBBBBBBBBBBBBBB";

void empty_catalog()
{
    begin_catalog();
    finish_catalog();
}

TEST(PanelImage, IsAFullScreenWhoseListAreaTheProgramBlanks)
{
    std::vector<unsigned char> file = panel_file();
    ASSERT_EQ(file.size(), static_cast<size_t>(frame_bytes));
    // clear_list_area blanks the list area of PanelTemplate, so it is called before the template
    // is compared with the file.
    clear_list_area();
    for (int row = 0; row < screen_rows; row++) {
        for (int column = 0; column < screen_columns; column++) {
            int at = row * row_bytes + column * 2;
            if (in_list_area(row, column)) {
                // Each list cell is a zero character on attribute 07h; every other cell is the
                // file's byte pair unchanged.
                EXPECT_EQ(PanelTemplate[at], 0) << row << "," << column;
                EXPECT_EQ(PanelTemplate[at + 1], 0x07) << row << "," << column;
            } else {
                EXPECT_EQ(PanelTemplate[at], file[at]) << row << "," << column;
                EXPECT_EQ(PanelTemplate[at + 1], file[at + 1]) << row << "," << column;
            }
        }
    }
}

std::string characters(const unsigned char *frame, int row, int first, int last)
{
    std::string text;
    for (int column = first; column <= last; column++)
        text += static_cast<char>(character_at(frame, row, column));
    return text;
}

// 0 when a letter has the colour of its case, or is no letter; else its attribute.
int lettering_colour(const unsigned char *image, int row, int column, int small, int capital)
{
    unsigned char c = character_at(image, row, column);
    int attribute = attribute_at(image, row, column);
    if (c >= 'a' && c <= 'z')
        return attribute == small ? 0 : attribute;
    if (c >= 'A' && c <= 'Z')
        return attribute == capital ? 0 : attribute;
    return 0;
}

// Gives the rows and column spans that hold the title, rules, headings and markers of the frame;
// the list area is reached through default. Anything else between the side graphics must be blank.
bool in_drawn_region(int row, int column)
{
    switch (row) {
    case 0:
    case 24:
        return column >= 3 && column <= 30;
    case 1:
    case 23:
        return column >= 5 && column <= 28;
    case 3:
    case 5:
    case 21:
        return column >= 5 && column <= 27;
    default:
        return in_list_area(row, column);
    }
}

TEST(PanelImage, HoldsItsRegionsWhereTheListExpectsThem)
{
    std::vector<unsigned char> file = panel_file();
    ASSERT_EQ(file.size(), static_cast<size_t>(frame_bytes));
    const unsigned char *image = file.data();

    // Fixed characters end the title row and the credits row at columns 3 and 30.
    EXPECT_EQ(character_at(image, 0, 3), 0xDA);
    EXPECT_EQ(character_at(image, 0, 30), 0xBF);
    std::string title = characters(image, 0, 4, 29);
    EXPECT_NE(title.find("qUINCE"), std::string::npos) << title;
    EXPECT_NE(title.find("aSCII/aNSI"), std::string::npos) << title;
    EXPECT_NE(title.find("vIEWER"), std::string::npos) << title;
    EXPECT_EQ(character_at(image, 24, 3), 0xC0);
    EXPECT_EQ(character_at(image, 24, 30), 0xD9);
    std::string credits = characters(image, 24, 4, 29);
    EXPECT_NE(credits.find("tARVOK"), std::string::npos) << credits;
    EXPECT_NE(credits.find("tEVU"), std::string::npos) << credits;
    for (int column = 4; column <= 29; column++) {
        // Lettering: small first letters bright, capitals in the darker shade.
        EXPECT_EQ(lettering_colour(image, 0, column, 0x0A, 0x02), 0) << column;
        EXPECT_EQ(lettering_colour(image, 24, column, 0x0C, 0x04), 0) << column;
    }
    // Rows 1 and 23 are rules of '^' and '_' across columns 5 to 28, each in its own attribute.
    for (int column = 5; column <= 28; column++) {
        EXPECT_EQ(character_at(image, 1, column), '^');
        EXPECT_EQ(attribute_at(image, 1, column), 0x02);
        EXPECT_EQ(character_at(image, 23, column), '_');
        EXPECT_EQ(attribute_at(image, 23, column), 0x0C);
    }
    // The headings stand over the name columns from 5 and the extension columns 25 to 27. Rows 5
    // and 21 hold three marker characters under each heading, which is why column 8 is skipped for
    // them below.
    EXPECT_EQ(characters(image, 3, 5, 8), "name");
    EXPECT_EQ(characters(image, 3, 25, 27), "ext");
    EXPECT_EQ(characters(image, 5, 5, 7), "\x1e\x1e\x1e");
    EXPECT_EQ(characters(image, 5, 25, 27), "\x1e\x1e\x1e");
    EXPECT_EQ(characters(image, 21, 5, 7), "\x1f\x1f\x1f");
    EXPECT_EQ(characters(image, 21, 25, 27), "\x1f\x1f\x1f");
    for (int column : {5, 6, 7, 8, 25, 26, 27}) {
        EXPECT_EQ(attribute_at(image, 3, column), 0x07);
        if (column != 8) {
            EXPECT_EQ(attribute_at(image, 5, column), 0x07);
            EXPECT_EQ(attribute_at(image, 21, column), 0x07);
        }
    }

    // Block graphics at both sides, in more than a few colours; nothing
    // else in the middle.
    const std::string blocks = "\xb0\xb1\xb2\xdb\xdc\xdd\xde\xdf";
    // Indexed by the low four bits of the attribute, so 16 slots.
    bool colour_seen[16] = {};
    for (int row = 0; row < screen_rows; row++) {
        for (int column = 0; column < screen_columns; column++) {
            unsigned char c = character_at(image, row, column);
            // Columns 0 to 1 and 31 onward are the side graphics; between them, cells outside the
            // drawn regions must be a space or zero.
            if (column <= 1 || column >= 31) {
                EXPECT_NE(blocks.find(static_cast<char>(c)), std::string::npos) << row << "," << column;
                colour_seen[attribute_at(image, row, column) & 0x0F] = true;
            } else if (!in_drawn_region(row, column)) {
                EXPECT_TRUE(c == ' ' || c == 0) << row << "," << column;
            }
        }
    }
    int colours = 0;
    for (bool seen : colour_seen)
        colours += seen;
    EXPECT_GE(colours, 6);
}

struct NameCase {
    const char *folded;
    int kind;
    const char *row;   // columns 3 to 27
};

TEST(PanelRender, NamesExtensionsAndMarkers)
{
    // The name starts at column 5 and the extension's first three characters fill columns 25 to
    // 27; directories and archives show "<D>" there, with their whole name before it. A name
    // longer than the 20 columns 5 to 24 is cut to 19 characters followed by '~'. The UTF-8 é is
    // drawn as the single code page 437 byte 82h.
    const NameCase cases[] = {
        {"abc.ans", AnsiArt, "||abc|||||||||||||||||ans"},
        {"readme.txt", TextArt, "||readme||||||||||||||txt"},
        {"readme", TextArt, "||readme|||||||||||||||||"},
        {"MY.DIR", Directory, "||MY.DIR||||||||||||||<D>"},
        {"..", Directory, "||..||||||||||||||||||<D>"},
        {"song.ansi", AnsiArt, "||song||||||||||||||||ans"},
        {".nfo", TextArt, "||.nfo|||||||||||||||||||"},
        {"a.b.c", TextArt, "||a|||||||||||||||||||c||"},
        {"a.bcd.e", TextArt, "||a|||||||||||||||||||ecd"},
        {"a..b", TextArt, "||a|||||||||||||||||||.b|"},
        {"x.", TextArt, "||x||||||||||||||||||||||"},
        {"abcdefghijklmnop.ans", AnsiArt, "||abcdefghijklmnop||||ans"},
        {"abcdefghijklmnopqrst", TextArt, "||abcdefghijklmnopqrst|||"},
        {"a_very_long_file_name.ans", AnsiArt, "||a_very_long_file_na~ans"},
        {"abcdefghijklmnopq.ans", AnsiArt, "||abcdefghijklmnopq|||ans"},
        {"my.long.song.title.x.ans", AnsiArt, "||my.long.song.title.xans"},
        {"abcdefghijklmnopqrstu.nfo", TextArt, "||abcdefghijklmnopqrs~nfo"},
        {"a.much.longer.name.with.dots.nfo", TextArt, "||a.much.longer.name.~nfo"},
        {"A_LONG_DIRECTORY_NAME.TXT", Directory, "||A_LONG_DIRECTORY_NA~<D>"},
        {"caf\xc3\xa9.ans", AnsiArt, "||caf\x82||||||||||||||||ans"},
        {"PACK.ZIP", Archive, "||PACK.ZIP||||||||||||<D>"},
        {"A_LONG_ARCHIVE_NAME.TAR.GZ", Archive, "||A_LONG_ARCHIVE_NAME~<D>"},
    };
    // The area is cleared only once, so the blank row 7 after each case shows that each render
    // clears what the previous case drew.
    clear_list_area();
    for (const NameCase &c : cases) {
        begin_catalog();
        add_entry(c.folded, c.folded, c.kind);
        finish_catalog();
        render_panel(0, 0);
        EXPECT_EQ(list_row(6), c.row) << c.folded;
        EXPECT_EQ(list_row_attributes(6), bar_attributes) << c.folded;
        EXPECT_EQ(list_row(7), blank_row) << c.folded;
    }
}

TEST(PanelRender, APageOfFiveWithTheBarOnTheFirst)
{
    clear_list_area();
    begin_catalog();
    for (const char *name : {"..", "ART", "logo.ans", "nfo.nfo", "readme.txt"})
        add_entry(name, name, name[0] == '.' || name[0] == 'A' ? int{Directory} : int{TextArt});
    finish_catalog();
    render_panel(0, 0);
    const char *rows[] = {"||..||||||||||||||||||<D>", "||ART|||||||||||||||||<D>",
                          "||logo||||||||||||||||ans", "||nfo|||||||||||||||||nfo",
                          "||readme||||||||||||||txt"};
    for (int p = 0; p < 15; p++) {
        EXPECT_EQ(list_row(6 + p), p < 5 ? rows[p] : blank_row) << p;
        EXPECT_EQ(list_row_attributes(6 + p), p == 0 ? bar_attributes : plain_attributes) << p;
    }
    // Outside the list area the frame is the panel image, in every frame.
    for (int row = 0; row < screen_rows; row++)
        for (int column = 0; column < screen_columns; column++)
            if (!in_list_area(row, column) || column < 5) {
                int at = row * row_bytes + column * 2;
                ASSERT_EQ(PanelFrame[at], PanelTemplate[at]) << row << "," << column;
                ASSERT_EQ(PanelFrame[at + 1], PanelTemplate[at + 1]) << row << "," << column;
            }
}

TEST(PanelRender, ATallerPanelRepeatsTheListRowsOfTheFrame)
{
    // 40 rows: the frame's top six, its fifteen list rows in turn for a list
    // of 30, its bottom four; entries in every list row, the bar on the 23rd.
    clear_list_area();
    begin_catalog();
    char name[16];
    for (int i = 0; i < 50; i++) {
        std::snprintf(name, sizeof name, "f%02d", i);
        add_entry(name, name, TextArt);
    }
    finish_catalog();
    // A 24-row terminal still gets the 25-row panel. Listed rows are the panel rows less ten, the
    // six above the list and the four below it: 25 gives 15 and 40 gives 30.
    EXPECT_EQ(panel_rows(24), 25);
    EXPECT_EQ(panel_rows(40), 40);
    EXPECT_EQ(listed_rows(25), 15);
    ASSERT_EQ(listed_rows(40), 30);
    // With top 10 and selected 32, the bar falls on list row 32 - 10 = 22, the 23rd, and the rows
    // show f10 to f39.
    render_panel(10, 32, 40);
    for (int row = 0; row < 40; row++) {
        // Rows 0 to 5 come from themselves; rows 6 to 35 cycle through the 15 list rows of the
        // template, so row 21 comes from row 6; rows 36 to 39 come from template rows 21 to 24.
        int from = row < 6 ? row : row < 36 ? 6 + (row - 6) % 15 : row - 15;
        for (int column = 0; column < screen_columns; column++) {
            if (row >= 6 && row < 36 && column >= 3 && column <= 27)
                continue;
            int at = row * row_bytes + column * 2;
            int template_at = from * row_bytes + column * 2;
            ASSERT_EQ(PanelFrame[at], PanelTemplate[template_at]) << row << "," << column;
            ASSERT_EQ(PanelFrame[at + 1], PanelTemplate[template_at + 1]) << row << "," << column;
        }
    }
    for (int p = 0; p < 30; p++) {
        EXPECT_EQ(list_row(6 + p), "||f" + std::to_string(10 + p) + std::string(20, '|')) << p;
        EXPECT_EQ(list_row_attributes(6 + p), p == 22 ? bar_attributes : plain_attributes) << p;
    }
    // A notice may stand on the taller panel's bottom row, not past it.
    draw_notice(39, "bottom");
    EXPECT_EQ(character_at(PanelFrame, 39, notice_column), 'b');
}

TEST(PanelRender, ALaterPageLeavesNothingOfTheLastBehind)
{
    clear_list_area();
    begin_catalog();
    char name[48];
    for (int i = 0; i < 20; i++) {
        // The first page holds 15 long names. The second, from top 15, holds only five short
        // directory names, with the bar on selected 17, its third row.
        std::snprintf(name, sizeof name, i < 15 ? "a_entry_number_%02d_long.txt" : "e%02d", i);
        add_entry(name, name, i < 15 ? int{TextArt} : int{Directory});
    }
    finish_catalog();
    render_panel(0, 0);
    render_panel(15, 17);
    for (int p = 0; p < 15; p++) {
        std::string expected = blank_row;
        if (p < 5)
            expected = "||e" + std::to_string(15 + p) + "|||||||||||||||||<D>";
        // Short names must leave no tail of the long names drawn before them, and rows past the
        // last entry must be fully blank.
        EXPECT_EQ(list_row(6 + p), expected) << p;
        EXPECT_EQ(list_row_attributes(6 + p), p == 2 ? bar_attributes : plain_attributes) << p;
    }
}

TEST(PanelRender, AnEmptyCatalogShowsAnEmptyBar)
{
    clear_list_area();
    empty_catalog();
    render_panel(0, 0);
    // Without entries the bar is still drawn on the first list row, holding no text.
    for (int p = 0; p < 15; p++) {
        EXPECT_EQ(list_row(6 + p), blank_row);
        EXPECT_EQ(list_row_attributes(6 + p), p == 0 ? bar_attributes : plain_attributes);
    }
}

TEST(PanelRender, APageAtTheFarEndOfALargeCatalogStaysInTheStorage)
{
    // The furthest a page can start is four entries short of the end; the
    // rows past the last entry are drawn from zero entries behind it.
    clear_list_area();
    begin_catalog();
    char name[32];
    const int entries = 12000;
    for (int i = 0; i < entries; i++) {
        std::snprintf(name, sizeof name, "f%05d.txt", i);
        add_entry(name, name, TextArt);
    }
    finish_catalog();
    // Top 11989 puts the last entry, 11999, on list row 10 with the bar. Rows 11 to 14 come from
    // the zeroed entries after it and stay blank.
    render_panel(entries - 11, entries - 1);
    EXPECT_EQ(list_row(6 + 10), "||f11999||||||||||||||txt");
    EXPECT_EQ(list_row_attributes(6 + 10), bar_attributes);
    for (int p = 11; p < 15; p++)
        EXPECT_EQ(list_row(6 + p), blank_row);
}

}  // namespace
