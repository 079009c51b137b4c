// The scene's other formats laid out from small files written here, cell by
// cell: XBin, BinaryText, ArtWorx, iCE Draw (cells at once, with their own
// palette and font), TundraDraw, PCBoard and Avatar (streams of commands).
// Real samples are checked from the corpus at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_text.h"
#include "corpus_path.h"
#include "art/art_kind.h"
#include "art/cell_colours.h"
#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/picture_look.h"
#include "art/playback_feed.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out += static_cast<char>(value);
    return out;
}

std::string little16(int value)
{
    return bytes({value & 0xFF, value >> 8 & 0xFF});
}

std::string big32(int value)
{
    return bytes({value >> 24 & 0xFF, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF});
}

// Character/attribute pairs: each character of `text` in `attribute`.
std::string pairs(const std::string &text, int attribute)
{
    std::string out;
    for (char c : text)
        out += std::string(1, c) + static_cast<char>(attribute);
    return out;
}

std::string xbin_header(int columns, int rows, int font_height, int flags)
{
    return "XBIN\x1A" + little16(columns) + little16(rows) + bytes({font_height, flags});
}

// A palette of 16 6-bit colours whose colour n is (n, 2n, 63 - n).
std::string six_bit_palette()
{
    std::string out;
    for (int n = 0; n < 16; n++)
        out += bytes({n, 2 * n, 63 - n});
    return out;
}

// A font of `glyphs` glyphs of `height` lines, glyph g's lines all g & FFh.
std::string font_bytes(int glyphs, int height)
{
    std::string out;
    for (int g = 0; g < glyphs; g++)
        out += std::string(static_cast<size_t>(height), static_cast<char>(g & 0xFF));
    return out;
}

std::string record(unsigned char data_type, unsigned char file_type, unsigned char flags)
{
    std::string r = "SAUCE00" + std::string(35 + 20 + 20, ' ') + "20240101" + std::string(4, '\0');
    r += static_cast<char>(data_type);
    r += static_cast<char>(file_type);
    r += std::string(8, '\0');
    r += '\0';   // no comments
    r += static_cast<char>(flags);
    r += std::string(22, '\0');
    return r;
}

std::string tundra(const std::string &body)
{
    return "\x18TUNDRA24" + body;
}

std::string idf(int right, const std::string &cells)
{
    return "\x04" "1.4" + little16(0) + little16(0) + little16(right) + little16(0) + cells +
           font_bytes(256, 16) + six_bit_palette();
}

struct CellCheck {
    int row;
    int cell;
    unsigned char attribute;
};

struct LayoutCase {
    const char *name;
    ArtKind kind;       // as the name says
    std::string file;
    int rows;           // canvas_rows after the layout
    std::vector<std::string> text;   // rows from 0, trailing blank cells (0, 0) left off
    std::vector<CellCheck> attributes;
};

void lay_out(ArtKind kind, const std::string &file)
{
    load_bytes(file);
    prepare_art(kind, false);
    layout_prepared_art();
}

const std::string cafe = "ca\x01\x02";   // a row whose bytes 01h and 02h are characters

TEST(SceneFormatLayout, EachFormatPlacesItsCells)
{
    const std::vector<LayoutCase> cases = {
        {"xbin raw", XBinArt, xbin_header(3, 2, 16, 0) + pairs("abcdef", 0x1E), 2, {"abc", "def"},
         {{1, 2, 0x1E}}},
        // Runs: 2 raw pairs; 3 of one character ('x'), attributes vary;
        // 2 of one attribute, characters vary; 2 of both (0x3F: 64 less one).
        {"xbin runs", XBinArt,
         xbin_header(3, 3, 16, 0x04) + bytes({0x01}) + pairs("ab", 0x07) + bytes({0x42, 'x', 1, 2, 3}) +
             bytes({0x81, 0x4F, 'p', 'q'}) + bytes({0xC1, 'z', 0x70}),
         3, {"abx", "xxp", "qzz"}, {{0, 2, 1}, {1, 0, 2}, {1, 1, 3}, {1, 2, 0x4F}, {2, 2, 0x70}}},
        // The header's height stands though the data ends early.
        {"xbin cut short", XBinArt, xbin_header(2, 3, 16, 0) + pairs("ab", 7) + "c", 3, {"ab", "", ""}, {}},
        {"xbin no header", XBinArt, "XBIN\x1A\x02", 0, {}, {}},
        {"xbin signature in a .bin", BinaryTextArt, xbin_header(2, 1, 16, 0) + pairs("hi", 7), 1, {"hi"}, {}},
        // 4 columns from the record's file type (twice it); the 1Ah before
        // the record is not a cell.
        {"binary text record width", BinaryTextArt, pairs("abcdefgh", 0x2F) + "\x1A" + record(5, 2, 0), 2,
         {"abcd", "efgh"}, {{1, 3, 0x2F}}},
        {"artworx", ArtworxArt,
         bytes({1}) + std::string(64 * 3, '\0') + font_bytes(256, 16) + pairs(std::string(81, 'w'), 0x4E), 2,
         {std::string(80, 'w'), "w"}, {{1, 0, 0x4E}}},
        {"artworx too short", ArtworxArt, bytes({1, 2, 3}), 0, {}, {}},
        // A run: 01h 00h, a count of 3, a junk byte, the pair.
        {"ice draw runs", IceDrawArt, idf(3, pairs("ab", 7) + bytes({1, 0, 3, 0x1E, 'r', 0x1F}) + pairs("c", 7)), 2,
         {"abrr", "rc"}, {{0, 2, 0x1F}, {1, 1, 7}}},
        {"ice draw too short", IceDrawArt, "\x04" "1.4" + std::string(20, '\0'), 0, {}, {}},
        // Position (row 1, cell 2), a character in a new foreground
        // (bright red, nearest 12), then in a new background (pure blue,
        // nearest 1) and both; bytes 3 and 5 are characters.
        {"tundra", TundraArt,
         tundra(bytes({1}) + big32(1) + big32(2) + bytes({2, 'r'}) + big32(0xFF5555) + bytes({4, 'b'}) +
                big32(0x0000AA) + bytes({6, 'w'}) + big32(0xFFFFFF) + big32(0x000000) + bytes({3, 5})),
         2, {"", std::string(2, '\0') + "rbw\x03\x05"}, {{1, 2, 0x0C}, {1, 3, 0x1C}, {1, 4, 0x0F}, {1, 6, 0x0F}}},
        {"tundra command cut short", TundraArt, tundra("ab" + bytes({6, 'c', 0, 0})), 1, {"ab"}, {}},
        // @X codes, @POS:, @CLS@ clears what came before; other @ and a
        // code cut short by the end stay as they stand.
        {"pcboard", PcboardArt, "old@CLS@@X1Fa@POS:5@b@X4\r\n@Y@X@xz@X1", 2,
         {"a" + std::string(3, '\0') + "b@X4", "@Y@X@xz@X1"},
         {{0, 0, 0x1F}, {0, 4, 0x1F}, {1, 0, 0x1F}}},
        {"pcboard line ends", PcboardArt, "a\rb\nc\td", 2, {"b", "c" + std::string(7, '\0') + "d"}, {}},
        // ^V^A colours (blink masked off), ^V^E left, ^V^G clear to the row
        // end, ^Y a run, ^V^H to row 2 cell 3, ^V^B blink, ^V^C up, ^V^Y a
        // pattern twice.
        {"avatar", AvatarArt,
         bytes({0x16, 1, 0x9E}) + "abcdef" + bytes({0x16, 5, 0x16, 5, 0x16, 5, 0x16, 1, 7, 0x16, 7}) +
             bytes({0x19, 'z', 3}) + bytes({0x16, 8, 2, 3}) + "c" + bytes({0x16, 2}) + "d" +
             bytes({0x16, 3, 0x16, 0x19, 2, 'x', 'y', 2}),
         2, {"abczxyxy", std::string(2, '\0') + "cd"},
         {{0, 0, 0x1E}, {0, 3, 0x07}, {1, 2, 0x07}, {1, 3, 0x87}, {0, 6, 0x87}}},
        {"avatar clear screen", AvatarArt, "gone" + bytes({0x0C}) + "k", 1, {"k"}, {{0, 0, 0x03}}},
        {"avatar command cut short", AvatarArt, "a" + bytes({0x16, 0x19, 200, 'x'}), 1, {"a"}, {}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        lay_out(c.kind, c.file);
        EXPECT_EQ(canvas_rows, c.rows);
        for (size_t row = 0; row < c.text.size(); row++)
            EXPECT_EQ(row_text(static_cast<int>(row), 0, 0), c.text[row]) << "row " << row;
        for (const CellCheck &check : c.attributes)
            EXPECT_EQ(attribute_at(check.row, check.cell), check.attribute)
                << "row " << check.row << " cell " << check.cell;
    }
}

TEST(SceneFormatLayout, BinaryTextIsOneHundredSixtyColumnsWithoutARecord)
{
    lay_out(BinaryTextArt, pairs(std::string(320, 'a'), 0x1F));
    EXPECT_EQ(canvas_rows, 2);
    EXPECT_EQ(row_text(1, 0, 0).substr(0, 3), "aaa");
    EXPECT_EQ(attribute_at(1, 0), 0x1F);
    // Cells past the last whole row are padding; a picture shorter than a
    // row is still one.
    lay_out(BinaryTextArt, pairs(std::string(162, 'a'), 0x1F));
    EXPECT_EQ(canvas_rows, 1);
    lay_out(BinaryTextArt, pairs("ab", 0x1F));
    EXPECT_EQ(canvas_rows, 1);
    EXPECT_EQ(row_text(0, 0, 0), "ab");
}

TEST(SceneFormatLayout, PalettesAndFontsAreThePicturesOwn)
{
    // XBin: the palette as stored, 6-bit levels widened as the VGA's DAC does.
    lay_out(XBinArt, xbin_header(1, 1, 8, 0x03) + six_bit_palette() + font_bytes(256, 8) + pairs("a", 7));
    ASSERT_TRUE(picture_look.has_palette);
    EXPECT_EQ(picture_look.palette[0].blue, 0xFF);            // 63
    EXPECT_EQ(picture_look.palette[15].red, dac_level(15));
    EXPECT_EQ(picture_look.palette[15].green, dac_level(30));
    ASSERT_TRUE(picture_look.has_font);
    EXPECT_EQ(picture_look.font_height, 8);
    EXPECT_EQ(picture_look.font_glyphs, 256);
    EXPECT_EQ(picture_look.glyphs['a'][7], 'a');
    EXPECT_EQ(picture_look.glyphs['a'][8], 0);
    EXPECT_EQ(row_text(0, 0, 0), "a");

    // 512 characters: the second half is there to be chosen.
    lay_out(XBinArt, xbin_header(1, 1, 4, 0x12) + font_bytes(512, 4) + pairs("b", 0x0F));
    EXPECT_FALSE(picture_look.has_palette);
    EXPECT_EQ(picture_look.font_glyphs, 512);
    EXPECT_EQ(picture_look.glyphs[300][3], 300 & 0xFF);
    EXPECT_EQ(row_text(0, 0, 0), "b");

    // ArtWorx picks 16 of its 64 colours: brown is EGA colour 20.
    std::string ega(64 * 3, '\0');
    ega[20 * 3] = 42;
    ega[20 * 3 + 1] = 21;
    ega[63 * 3 + 2] = 63;
    lay_out(ArtworxArt, bytes({1}) + ega + font_bytes(256, 16) + pairs("x", 7));
    EXPECT_EQ(picture_look.palette[6].red, 0xAA);
    EXPECT_EQ(picture_look.palette[6].green, 0x55);
    EXPECT_EQ(picture_look.palette[15].blue, 0xFF);
    EXPECT_EQ(picture_look.font_height, 16);

    // iCE Draw keeps font and palette at the end; ANSI art then has none.
    lay_out(IceDrawArt, idf(0, pairs("q", 7)));
    EXPECT_EQ(picture_look.palette[1].green, dac_level(2));
    EXPECT_EQ(picture_look.glyphs[200][15], 200);
    lay_out(AnsiArt, "plain");
    EXPECT_FALSE(picture_look.has_palette);
    EXPECT_FALSE(picture_look.has_font);
}

TEST(SceneFormatLayout, BitSevenFollowsEachFormat)
{
    struct Case {
        ArtKind kind;
        std::string file;
        bool ice;
    } cases[] = {
        {XBinArt, xbin_header(1, 1, 16, 0x08) + pairs("a", 0x80), true},
        {XBinArt, xbin_header(1, 1, 16, 0x00) + pairs("a", 0x80), false},
        // The XBin header wins over a record's flag.
        {XBinArt, xbin_header(1, 1, 16, 0x00) + pairs("a", 0x80) + record(6, 0, 1), false},
        {BinaryTextArt, pairs("ab", 0x80), false},
        {BinaryTextArt, pairs("ab", 0x80) + record(5, 1, 1), true},
        {IceDrawArt, idf(0, pairs("a", 0x80)), true},
        {TundraArt, tundra("a"), true},
        {PcboardArt, "@X8Fa", false},
        {PcboardArt, "@X8Fa" + record(1, 0, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        load_bytes(c.file);
        prepare_art(c.kind, false);
        EXPECT_EQ(prepared_art.ice_colours, c.ice);
    }
}

TEST(SceneFormatKind, NamesAndSignatures)
{
    struct Case {
        const char *name;
        ArtKind kind;
    } names[] = {
        {"logo.xb", XBinArt},      {"LOGO.XB", XBinArt},      {"a.bin", BinaryTextArt}, {"A.ADF", ArtworxArt},
        {"x.idf", IceDrawArt},     {"x.tnd", TundraArt},      {"x.PCB", PcboardArt},     {"x.avt", AvatarArt},
        {"x.rip", RipArt},         {"x.bin.txt", TextArt},    {"x.xb.ans", AnsiArt},     {"binary.c", NotArt},
        {"x.xbm", NotArt},         {".xb", NotArt},           {"x.bin.gz", NotArt},
    };
    for (const Case &c : names)
        EXPECT_EQ(art_kind_of_name(c.name), c.kind) << c.name;
    auto of = [](const std::string &b) {
        return art_kind_of_content(reinterpret_cast<const unsigned char *>(b.data()), static_cast<int>(b.size()));
    };
    EXPECT_EQ(of(xbin_header(1, 1, 16, 0)), XBinArt);
    EXPECT_EQ(of(tundra("")), TundraArt);
    EXPECT_EQ(of("\x04" "1.4 and on"), IceDrawArt);
    EXPECT_EQ(of("XBIN"), NotArt);
    EXPECT_EQ(of("\x1B[0m"), NotArt);
    EXPECT_TRUE(is_listed_kind(RipArt));
    EXPECT_FALSE(is_shown_kind(RipArt));
    EXPECT_FALSE(is_shown_kind(NotArt));
}

// Playback reads the stream formats by the layout's rules, so a picture
// that never scrolls ends on the layout's cells; an image shows at once.
TEST(SceneFormatPlayback, StreamsPlayAsTheyLayOutAndImagesShowAtOnce)
{
    struct Case {
        const char *name;
        ArtKind kind;
        std::string file;
    } cases[] = {
        {"pcboard", PcboardArt, "@X1Fab@POS:9@c\r\n@X2Ede\tf@X07@CLS@@X4Ag\r\nhi@Y"},
        {"avatar", AvatarArt, bytes({0x16, 1, 0x1E}) + "ab" + bytes({0x19, 'z', 3, 0x16, 8, 3, 4}) + "c" +
                                  bytes({0x16, 3, 0x16, 6, 0x16, 7, 0x16, 0x19, 2, 'x', 'y', 3})},
        {"tundra", TundraArt, tundra(bytes({1}) + big32(2) + big32(3) + "ab" + bytes({6, 'c'}) + big32(0xFF0000) +
                                     big32(0x00AA00) + "de")},
        {"xbin", XBinArt, xbin_header(2, 2, 16, 0) + pairs("abcd", 0x1F)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lay_out(c.kind, c.file);
        std::vector<unsigned char> laid_out(frame_bytes, 0);
        for (int row = 0; row < screen_rows && row < canvas_rows; row++)
            for (int byte = 0; byte < row_bytes && byte < canvas_row_bytes; byte++)
                laid_out[static_cast<size_t>(row * row_bytes + byte)] = Canvas[row * canvas_row_bytes + byte];
        feed_start(c.kind, prepared_art.ice_colours);
        int length = feed_length(c.kind, load_length);
        EXPECT_EQ(length, is_image_kind(c.kind) ? 0 : load_length);
        feed_bytes(0, length);
        feed_end();
        EXPECT_EQ(std::vector<unsigned char>(playback_screen.cells, playback_screen.cells + frame_bytes), laid_out);
    }
}

// Every sample of the formats lays out within the Canvas, to the size its
// own header or record gives.
TEST(SceneFormatCorpus, SamplesLayOutAtTheirSize)
{
    SKIP_WITHOUT_CORPUS();
    struct Sample {
        const char *file;
        ArtKind kind;
        int columns;
        int rows;
    } samples[] = {
        {"formats/ansilove__bs-alove.xb", XBinArt, 80, 59},
        {"formats/bricas__42_WOLVR.XB", XBinArt, 80, 108},
        {"formats/blocktronics__r5-VOL3.XB", XBinArt, 122, 505},
        {"formats/blocktronics__k1-strax.xb", XBinArt, 160, 19},
        {"formats/blocktronics__42_Micro-Kitchen-32x32-8x8.xb", XBinArt, 32, 32},
        {"formats/bricas__HU-ERMAG.BIN", BinaryTextArt, 202, 50},
        {"formats/bricas__dy-reviv.bin", BinaryTextArt, 160, 261},
        {"formats/blocktronics__r5-B7+WC.bin", BinaryTextArt, 160, 106},
        {"formats/blocktronics__fil-412.bin", BinaryTextArt, 400, 266},
        {"formats/bricas__US-NCPL1.ADF", ArtworxArt, 80, 91},
        {"formats/bricas__MD-XMAS.IDF", IceDrawArt, 80, 104},
        {"formats/blocktronics___Pumpkin_by_TCF.tnd", TundraArt, 80, 82},
        {"formats/blocktronics__may-enz0.tnd", TundraArt, 80, 142},
    };
    for (const Sample &s : samples) {
        SCOPED_TRACE(s.file);
        ASSERT_EQ(load_file((std::string(QUINCE_CORPUS_DIR) + "/" + s.file).c_str()), 0);
        prepare_art(art_kind_of_name(s.file), false);
        EXPECT_EQ(prepared_art.layout, s.kind);
        layout_prepared_art();
        EXPECT_EQ(canvas_columns, s.columns);
        EXPECT_EQ(prepared_art.width.columns, s.columns);
        EXPECT_EQ(canvas_rows, s.rows);
    }
}

}  // namespace

namespace {

// The colour a cell is drawn in beyond its attribute: its table entry, or
// none (the attribute's colour is exact).
bool cell_colour(int row, int cell, bool foreground, Rgb &colour)
{
    long long offset = static_cast<long long>(row) * canvas_row_bytes + cell * 2 + (foreground ? 0 : 1);
    if (!picture_colours.in_use || row >= picture_colours.rows_written || CellColours[offset] == 0)
        return false;
    colour = picture_table_colour(CellColours[offset]);
    return true;
}

struct ColourCheck {
    int row, cell;
    bool foreground;
    bool own;           // has a colour beyond the attribute's
    Rgb colour;         // that colour
};

TEST(TrueColour, CellsKeepTheirColoursBesideTheNearestAttribute)
{
    struct Case {
        const char *name;
        ArtKind kind;
        std::string file;
        std::vector<CellCheck> attributes;
        std::vector<ColourCheck> colours;
    } cases[] = {
        // A VGA colour by RGB is the attribute's colour: nothing beside it.
        {"exact vga", AnsiArt, "\x1b[38;2;170;0;0ma", {{0, 0, 0x04}}, {{0, 0, true, false, {}}}},
        {"24-bit foreground and background", AnsiArt, "\x1b[38;2;0;128;128;48;2;16;32;48ma\x1b[39mb\x1b[0mc",
         {{0, 0, 0x03}},
         {{0, 0, true, true, {0, 128, 128}}, {0, 0, false, true, {16, 32, 48}}, {0, 1, true, false, {}},
          {0, 1, false, true, {16, 32, 48}}, {0, 2, false, false, {}}}},
        // xterm's 256 colours: 208 is orange (FF8700); 30-37 end it.
        {"256 colours", AnsiArt, "\x1b[38;5;208ma\x1b[31mb", {{0, 1, 0x04}},
         {{0, 0, true, true, {0xFF, 0x87, 0x00}}, {0, 1, true, false, {}}}},
        // PabloDraw's t form, and reverse trading the two.
        {"t form and reverse", AnsiArt, "\x1b[1;100;50;0t\x1b[0;0;0;90tx\x1b[7my",
         {},
         {{0, 0, true, true, {100, 50, 0}}, {0, 0, false, true, {0, 0, 90}}, {0, 1, true, true, {0, 0, 90}},
          {0, 1, false, true, {100, 50, 0}}}},
        // A clear of the page clears the colours with the cells.
        {"cleared", AnsiArt, "\x1b[38;2;1;2;3ma\x1b[2J\x1b[0mb", {}, {{0, 0, true, false, {}}}},
        {"tundra", TundraArt, tundra(bytes({6, 'a'}) + big32(0x0A141E) + big32(0xFFFFFF) + "b"),
         {{0, 0, 0xF0}},
         {{0, 0, true, true, {0x0A, 0x14, 0x1E}}, {0, 0, false, false, {}}, {0, 1, true, true, {0x0A, 0x14, 0x1E}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lay_out(c.kind, c.file);
        for (const CellCheck &check : c.attributes)
            EXPECT_EQ(attribute_at(check.row, check.cell), check.attribute) << check.cell;
        for (const ColourCheck &check : c.colours) {
            Rgb colour = {};
            bool own = cell_colour(check.row, check.cell, check.foreground, colour);
            EXPECT_EQ(own, check.own) << "cell " << check.cell << (check.foreground ? " foreground" : " background");
            if (own && check.own) {
                EXPECT_TRUE(colour.red == check.colour.red && colour.green == check.colour.green &&
                            colour.blue == check.colour.blue)
                    << "cell " << check.cell << ": " << int(colour.red) << "," << int(colour.green) << ","
                    << int(colour.blue);
            }
        }
    }
}

// Pictures in 16 colours never touch the store, and the one after a
// true-colour picture starts without its colours.
TEST(TrueColour, OnlyPicturesThatUseColoursHaveThem)
{
    lay_out(AnsiArt, "\x1b[38;2;9;9;9m" + std::string(200, 'x'));
    EXPECT_TRUE(picture_colours.in_use);
    EXPECT_EQ(picture_colours.count, 17);
    lay_out(AnsiArt, "\x1b[1;31mplain");
    EXPECT_FALSE(picture_colours.in_use);
    EXPECT_EQ(picture_colours.count, 16);
    EXPECT_EQ(picture_colours.rows_written, 0);
    // The table holds 240 colours beyond the 16; more take the nearest.
    std::string many;
    for (int i = 0; i < 300; i++)
        many += "\x1b[38;2;" + std::to_string(i % 256) + ";" + std::to_string(i / 256 * 100) + ";7mx";
    lay_out(AnsiArt, many);
    EXPECT_EQ(picture_colours.count, picture_colour_limit);
}

}  // namespace
