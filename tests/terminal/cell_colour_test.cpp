// Colour choice for each kind of terminal.
#include <gtest/gtest.h>

#include <curses.h>

#include <cstdio>
#include <set>

#include "screen/terminal/cell_colour.h"

namespace {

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
        {"linux console", 8, 64, false, Colour8},
        {"vt100", -1, -1, false, ColourNone},
        {"8 colours, too few pairs", 8, 16, false, ColourNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colour_depth_for(c.colours, c.pairs, c.direct), c.expected) << c.terminal;
}

TEST(CellColour, ColoursAtEachDepth)
{
    struct Case {
        const char *what;
        unsigned char attribute;
        int depth;
        int foreground, background;
        bool bold, blink, reverse;
    };
    const Case cases[] = {
        {"brown, not dark yellow, exact", 0x06, ColourDirect, 0xAA5500, 0x010101, false, false, false},
        {"black sent as a value past the palette", 0x70, ColourDirect, 0x010101, 0xAAAAAA, false, false, false},
        {"light blue on blue, exact", 0x19, ColourDirect, 0x5555FF, 0x0000AA, false, false, false},
        {"brown, nearest of 256", 0x06, Colour256, 130, 16, false, false, false},
        {"light grey on black, nearest of 256", 0x07, Colour256, 248, 16, false, false, false},
        {"yellow on red, 16 colours", 0x4E, Colour16, 11, 1, false, false, false},
        {"yellow on red, 8 colours: bold for bright", 0x4E, Colour8, 3, 1, true, false, false},
        {"blinking white on blue", 0x9F, Colour8, 7, 4, true, true, false},
        {"highlight bar in monochrome", 0x70, ColourNone, -1, -1, false, false, true},
        {"bright text in monochrome", 0x0F, ColourNone, -1, -1, true, false, false},
        {"blink in monochrome", 0x87, ColourNone, -1, -1, false, true, false},
    };
    for (const Case &c : cases) {
        CellLook look = cell_look(c.attribute, c.depth);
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
    for (Case c : {Case{Colour8, 64}, Case{Colour16, 129}, Case{Colour256, 129},
                   Case{ColourDirect, 129}}) {
        std::set<std::pair<int, int>> colours;
        std::set<int> pairs;
        for (int attribute = 0; attribute < 256; attribute++) {
            CellLook look = cell_look(static_cast<unsigned char>(attribute), c.depth);
            EXPECT_GE(look.pair, 0);
            EXPECT_LT(look.pair, c.pair_limit) << attribute;
            if (colours.insert({look.foreground, look.background}).second) {
                EXPECT_TRUE(pairs.insert(look.pair).second) << c.depth << " " << attribute;
            }
        }
        EXPECT_EQ(pairs.size(), colours.size()) << c.depth;
    }
    // Light grey on black is the terminal's default pair on small terminals.
    EXPECT_EQ(cell_look(0x07, Colour8).pair, 0);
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
    for (Case c : {Case{"linux", Colour8}, Case{"xterm", Colour8},
                   Case{"xterm-256color", Colour256}, Case{"vt100", ColourNone}}) {
        FILE *output = std::tmpfile();
        FILE *input = std::fopen("/dev/null", "r");
        SCREEN *screen = newterm(c.terminal, output, input);
        ASSERT_NE(screen, nullptr) << c.terminal;
        int depth = terminal_colour_depth();
        EXPECT_EQ(depth, c.depth) << c.terminal;
        colour_pairs_setup(depth);
        if (depth != ColourNone) {
            for (int attribute = 0; attribute < 256; attribute++) {
                CellLook look = cell_look(static_cast<unsigned char>(attribute), depth);
                int foreground = -2, background = -2;
                extended_pair_content(look.pair, &foreground, &background);
                EXPECT_EQ(foreground, look.foreground) << c.terminal << " " << attribute;
                EXPECT_EQ(background, look.background) << c.terminal << " " << attribute;
            }
        }
        endwin();
        delscreen(screen);
        std::fclose(output);
        std::fclose(input);
    }
}

}  // namespace
