// Colour choice for each kind of terminal.
#include <gtest/gtest.h>

#include <curses.h>

#include <cstdio>
#include <map>
#include <set>

#include "screen/terminal/cell_colour.h"
#include "screen/terminal/terminal_check.h"

namespace {

// The expected depths show a depth is chosen only when there are pairs for every combination of
// its colours: 16×16 = 256 pairs for Colour16, 8×8 = 64 for Colour8, so 256 colours with only 256
// pairs drop to Colour16 and 256 with 64 to Colour8. The -1 answers, as for vt100, give
// ColourNone, as do 8 colours with 16 pairs.
TEST(CellColour, DepthFollowsTheTerminalDescription)
{
    struct Case {
        const char *terminal;
        int colours, pairs;
        bool direct;
        int expected;
    };
    const Case cases[] = {
        {"xterm-direct", 0x1000000, 0x10000, true, ColourDirect},
        {"xterm-256color", 256, 0x10000, false, Colour256},
        {"256 colours but few pairs", 256, 64, false, Colour8},
        {"xterm-16color", 16, 256, false, Colour16},
        {"256 colours, 256 pairs: all combinations as 16", 256, 256, false, Colour16},
        {"16 colours, too few pairs for all combinations", 16, 255, false, Colour8},
        {"linux console", 8, 64, false, Colour8},
        {"vt100", -1, -1, false, ColourNone},
        {"8 colours, too few pairs", 8, 16, false, ColourNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colour_depth_for(c.colours, c.pairs, c.direct), c.expected) << c.terminal;
}

TEST(CellColour, ColoursAtEachDepth)
{
    // Values for blink_enabled: true makes bit 7 blink, false makes it choose a bright background
    // instead.
    constexpr bool blink = true, ice = false;   // the meaning of attribute bit 7
    struct Case {
        const char *what;
        unsigned char attribute;
        int depth;
        bool blink_enabled;
        int foreground, background;
        bool bold, blink, reverse;
    };
    // Foreground and background are 0xRRGGBB values in direct colour, palette indexes at 256, 16
    // and 8 colours, and -1 in monochrome, where bold, blink and reverse carry the look instead.
    // At 8 colours a bright colour becomes its dark one with bold: 0x4E gives foreground 3 and
    // bold.
    const Case cases[] = {
        {"brown, not dark yellow, exact", 0x06, ColourDirect, blink, 0xAA5500, 0x010101, false, false, false},
        {"black sent as a value past the palette", 0x70, ColourDirect, blink, 0x010101, 0xAAAAAA, false, false, false},
        {"light blue on blue, exact", 0x19, ColourDirect, blink, 0x5555FF, 0x0000AA, false, false, false},
        {"brown, nearest of 256", 0x06, Colour256, blink, 130, 16, false, false, false},
        {"light grey on black, nearest of 256", 0x07, Colour256, blink, 248, 16, false, false, false},
        {"yellow on red, 16 colours", 0x4E, Colour16, blink, 11, 1, false, false, false},
        {"yellow on red, 8 colours: bold for bright", 0x4E, Colour8, blink, 3, 1, true, false, false},
        {"blinking white on blue", 0x9F, Colour8, blink, 7, 4, true, true, false},
        {"highlight bar in monochrome", 0x70, ColourNone, blink, -1, -1, false, false, true},
        {"bright text in monochrome", 0x0F, ColourNone, blink, -1, -1, true, false, false},
        {"blink in monochrome", 0x87, ColourNone, blink, -1, -1, false, true, false},
        {"iCE: white on light blue, exact", 0x9F, ColourDirect, ice, 0xFFFFFF, 0x5555FF, false, false, false},
        {"iCE: on dark grey, nearest of 256", 0x87, Colour256, ice, 248, 240, false, false, false},
        {"iCE: yellow on light red, 16 colours", 0xCE, Colour16, ice, 11, 9, false, false, false},
        {"iCE: light red shows as red in 8 colours", 0xCE, Colour8, ice, 3, 1, true, false, false},
        {"iCE: white shows as light grey in 8 colours", 0xF0, Colour8, ice, 0, 7, false, false, false},
        {"iCE: dark grey shows as black in 8 colours", 0x87, Colour8, ice, 7, 0, false, false, false},
        {"iCE: dark grey background in monochrome", 0x87, ColourNone, ice, -1, -1, false, false, true},
    };
    for (const Case &c : cases) {
        // No palette is passed, so the standard colours apply; the last test passes a picture's
        // own.
        CellLook look = cell_look(c.attribute, c.depth, c.blink_enabled);
        EXPECT_EQ(look.foreground, c.foreground) << c.what;
        EXPECT_EQ(look.background, c.background) << c.what;
        EXPECT_EQ(look.bold, c.bold) << c.what;
        EXPECT_EQ(look.blink, c.blink) << c.what;
        EXPECT_EQ(look.reverse, c.reverse) << c.what;
    }
}

TEST(CellColour, EachColourCombinationHasItsOwnPairWithinTheTerminalsLimit)
{
    struct Case {
        int depth;
        int pair_limit;   // pairs the smallest terminal of that depth has
    };
    // Each limit is the smallest pair count colour_depth_for accepts at that depth: 64 and 256
    // from the combinations above, and 257 for 256 colours and direct, since 256 pairs alone fall
    // back to Colour16.
    for (Case c : {Case{Colour8, 64}, Case{Colour16, 256}, Case{Colour256, 257},
                   Case{ColourDirect, 257}}) {
        // Blinking and bright-background attributes alike: one pair for each
        // combination of colours, the same whichever attribute asks for it.
        std::map<std::pair<int, int>, int> pair_of_colours;
        std::set<int> pairs;
        for (bool blink_enabled : {true, false}) {
            for (int attribute = 0; attribute < 256; attribute++) {
                CellLook look = cell_look(static_cast<unsigned char>(attribute), c.depth, blink_enabled);
                EXPECT_GE(look.pair, 0);
                EXPECT_LT(look.pair, c.pair_limit) << attribute;
                // The first time a colour combination is seen, its pair is recorded and must not
                // belong to any other combination; each later sighting must give the same pair.
                auto [entry, added] = pair_of_colours.insert({{look.foreground, look.background}, look.pair});
                if (added)
                    EXPECT_TRUE(pairs.insert(look.pair).second) << c.depth << " " << attribute;
                else
                    EXPECT_EQ(entry->second, look.pair) << c.depth << " " << attribute;
            }
        }
        // Equal sizes mean combinations and pairs correspond one to one.
        EXPECT_EQ(pairs.size(), pair_of_colours.size()) << c.depth;
    }
    // Light grey on black is the terminal's default pair on small terminals.
    EXPECT_EQ(cell_look(0x07, Colour8, true).pair, 0);
    EXPECT_EQ(cell_look(0x07, Colour16, true).pair, 0);
}

}  // namespace

namespace {

// The pairs defined on a real terminal description hold the colours that
// cell_look names.
TEST(CellColour, PairsDefinedOnTheTerminalMatchTheLooks)
{
    struct Case {
        const char *terminal;
        int depth;
    };
    // Real terminfo entries, which must be installed for newterm to succeed; vt100 has no colour,
    // so only its depth is checked.
    for (Case c : {Case{"linux", Colour8}, Case{"xterm", Colour8}, Case{"xterm-16color", Colour16},
                   Case{"xterm-256color", Colour256}, Case{"vt100", ColourNone}}) {
        FILE *output = std::tmpfile();
        FILE *input = std::fopen("/dev/null", "r");
        // Output goes to a temporary file and input comes from /dev/null, so no real terminal is
        // needed.
        SCREEN *screen = newterm(c.terminal, output, input);
        ASSERT_NE(screen, nullptr) << c.terminal;
        int depth = terminal_colour_depth();
        EXPECT_EQ(depth, c.depth) << c.terminal;
        // Pairs must be defined on this screen before extended_pair_content can read them back.
        colour_pairs_setup(depth);
        if (depth != ColourNone) {
            // 512 values cover every attribute twice: the first 256 with blink enabled and the
            // next 256, wrapped back to 0–255 by the cast, with bright backgrounds.
            for (int attribute = 0; attribute < 512; attribute++) {
                bool blink_enabled = attribute < 256;
                CellLook look = cell_look(static_cast<unsigned char>(attribute), depth, blink_enabled);
                // -2 is neither a colour nor ncurses' -1 default, so an output left unset fails
                // the comparison.
                int foreground = -2, background = -2;
                extended_pair_content(look.pair, &foreground, &background);
                EXPECT_EQ(foreground, look.foreground) << c.terminal << " " << attribute;
                EXPECT_EQ(background, look.background) << c.terminal << " " << attribute;
            }
        }
        // Each case's screen is ended and deleted before the next case makes its own.
        endwin();
        delscreen(screen);
        std::fclose(output);
        std::fclose(input);
    }
}

}  // namespace

namespace {

TEST(DirectColour, VariantNames)
{
    struct Case {
        const char *type;
        const char *variant;
    };
    // A trailing "-256color" is replaced by "-direct" and any other name has "-direct" added; a
    // bare "-256color" is kept whole, so something must stand before the suffix.
    const Case cases[] = {
        {"xterm-256color", "xterm-direct"},
        {"tmux-256color", "tmux-direct"},
        {"xterm", "xterm-direct"},
        {"-256color", "-256color-direct"},
    };
    for (const Case &c : cases) {
        char out[32];
        ASSERT_TRUE(direct_variant(c.type, out, sizeof out)) << c.type;
        EXPECT_STREQ(out, c.variant);
    }
    char small[13];   // "xterm-direct" and its terminator, exactly
    // "konsole-direct" needs 15 bytes with its terminator, more than the 13 given.
    EXPECT_FALSE(direct_variant("konsole-256color", small, sizeof small));
    EXPECT_TRUE(direct_variant("xterm", small, sizeof small));
}

}  // namespace

// A picture's own palette: exact in direct colour, the nearest xterm colour
// in 256, the nearest VGA colour's standard colour in 16 and 8.
TEST(CellColour, APicturesOwnPaletteTakesItsColours)
{
    // A copy of the VGA palette with its first two entries changed.
    Rgb palette[16];
    for (int colour = 0; colour < 16; colour++)
        palette[colour] = vga_palette[colour];
    palette[1] = {0xFF, 0x55, 0x55};   // attribute colour 1 drawn bright red
    palette[0] = {0x00, 0x30, 0x30};   // a dark teal behind it
    CellLook direct = cell_look(0x01, ColourDirect, true, palette);
    EXPECT_EQ(direct.foreground, 0xFF5555);
    EXPECT_EQ(direct.background, 0x003030);
    CellLook xterm = cell_look(0x01, Colour256, true, palette);
    // At 256 colours each palette entry maps through nearest_xterm256_of.
    EXPECT_EQ(xterm.foreground, nearest_xterm256_of(palette[1]));
    EXPECT_EQ(xterm.background, nearest_xterm256_of(palette[0]));
    CellLook sixteen = cell_look(0x01, Colour16, true, palette);
    // At 16 colours the bright red takes ANSI's bright red and the dark teal comes out as black.
    EXPECT_EQ(sixteen.foreground, 1 + 8);   // ANSI red, bright
    EXPECT_EQ(sixteen.background, 0);
    // At 8 colours the bright red becomes red with bold.
    CellLook eight = cell_look(0x01, Colour8, true, palette);
    EXPECT_EQ(eight.foreground, 1);
    EXPECT_TRUE(eight.bold);
}
