// The terminal's answers to the graphics questions, the mode they give, the
// layout of the picture in the terminal's pixels, and the encoders' details
// terminals insist on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/terminal/graphics_detect.h"
#include "screen/terminal/graphics_reply.h"
#include "screen/terminal/kitty_image.h"
#include "screen/terminal/pixel_present.h"
#include "screen/terminal/sixel_image.h"

namespace {

// Reads the whole string in one call; the count of bytes it consumed is passed back through
// `taken` when asked for.
GraphicsReply read_all(const std::string &bytes, int *taken = nullptr)
{
    GraphicsReply reply = {};
    int used = read_graphics_reply(reinterpret_cast<const unsigned char *>(bytes.data()),
                                   static_cast<int>(bytes.size()), &reply);
    if (taken != nullptr)
        *taken = used;
    return reply;
}

TEST(GraphicsReply, AnswersOfEachTerminal)
{
    struct Case {
        const char *name;
        std::string bytes;
        bool kitty, sixel, attributes;
        int cell_width, cell_height;
    };
    // kitty is set only by an OK for image 31, so another image's OK or an error leaves it false;
    // sixel comes from a 4 in the device attributes list, not a 4 in another answer; the cell size
    // is read from the reply starting with 6, height first. Any attributes reply sets attributes,
    // even among typed keys.
    const Case cases[] = {
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true, 0, 0},
        {"xterm vt340", "\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;22c", false, true, true, 6, 13},
        {"plain", "\x1b[?1;2c", false, false, true, 0, 0},
        {"another image's OK", "\x1b_Gi=32;OK\x1b\\\x1b[?62;c", false, false, true, 0, 0},
        {"kitty error", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;c", false, false, true, 0, 0},
        {"4 outside the attributes", "\x1b[4;400;720t\x1b[?62;c", false, false, true, 0, 0},
        {"typed keys around", "ab\x1b[?64;4cq", false, true, true, 0, 0},
        {"nothing", "", false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        GraphicsReply reply = read_all(c.bytes);
        EXPECT_EQ(reply.kitty, c.kitty) << c.name;
        EXPECT_EQ(reply.sixel, c.sixel) << c.name;
        EXPECT_EQ(reply.attributes, c.attributes) << c.name;
        EXPECT_EQ(reply.cell_width, c.cell_width) << c.name;
        EXPECT_EQ(reply.cell_height, c.cell_height) << c.name;
    }
}

TEST(GraphicsReply, AnAnswerCutOffWaitsForTheRest)
{
    std::string whole = "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c";
    // Each cut is read, then the unread tail with the rest into the same reply, so a part answer
    // must be left unconsumed and flags found earlier must stay set.
    for (size_t cut = 1; cut < whole.size(); cut++) {
        GraphicsReply reply = {};
        int taken = read_graphics_reply(reinterpret_cast<const unsigned char *>(whole.data()),
                                        static_cast<int>(cut), &reply);
        ASSERT_LE(taken, static_cast<int>(cut));
        std::string rest = whole.substr(static_cast<size_t>(taken));
        read_graphics_reply(reinterpret_cast<const unsigned char *>(rest.data()), static_cast<int>(rest.size()),
                            &reply);
        EXPECT_TRUE(reply.kitty && reply.sixel && reply.attributes) << cut;
    }
}

TEST(GraphicsReply, HugeNumbersStayBounded)
{
    // Numbers past any integer must end positive and at most a million, neither wrapping nor zero.
    GraphicsReply reply = read_all("\x1b[6;99999999999999999999;99999999999999t\x1b[?62;c");
    EXPECT_GT(reply.cell_height, 0);
    EXPECT_LE(reply.cell_height, 1000000);
}

TEST(PixelMode, ChoiceAndAnswers)
{
    GraphicsReply kitty = {};
    kitty.kitty = true;
    kitty.sixel = true;
    GraphicsReply sixel = {};
    sixel.sixel = true;
    GraphicsReply none = {};
    // Auto prefers kitty when both answer; an explicit choice wins over the answers, even sixel
    // with none.
    EXPECT_EQ(pixel_mode_for(ChoiceAuto, kitty), PixelsKitty);
    EXPECT_EQ(pixel_mode_for(ChoiceAuto, sixel), PixelsSixel);
    EXPECT_EQ(pixel_mode_for(ChoiceAuto, none), PixelsOff);
    EXPECT_EQ(pixel_mode_for(ChoiceOff, kitty), PixelsOff);
    EXPECT_EQ(pixel_mode_for(ChoiceSixel, none), PixelsSixel);
    EXPECT_EQ(pixel_choice_named("kitty"), ChoiceKitty);
    // Choice names are case-sensitive; an unknown one gives -1.
    EXPECT_EQ(pixel_choice_named("Kitty"), -1);
    EXPECT_TRUE(terminal_never_asked("linux", nullptr));
    EXPECT_TRUE(terminal_never_asked("screen-256color", nullptr));
    EXPECT_TRUE(terminal_never_asked("tmux-256color", nullptr));
    // A non-empty second value means never asking, whatever the type; an empty one counts as
    // unset.
    EXPECT_TRUE(terminal_never_asked("xterm-kitty", "/tmp/tmux-0/default,1,0"));
    EXPECT_FALSE(terminal_never_asked("xterm-kitty", nullptr));
    EXPECT_FALSE(terminal_never_asked("xterm-256color", ""));
}

TEST(PixelLayout, LargestWholeScaleCentred)
{
    struct Case {
        PixelMode mode;
        int rows, columns, cell_width, cell_height;
        PixelLayout expected;
    };
    // The cases imply a 720×400 picture. In the first, 1600×1000 pixels fit scale 2 (1440×800),
    // leaving 160 pixels across and 200 down: left 8 cells and top 5 rows. Sixel keeps the bottom
    // row free, so 980 lines leave 180, and 90 pixels round down to 4 rows.
    const Case cases[] = {
        {PixelsKitty, 50, 160, 10, 20, {2, 5, 8, 20}},
        {PixelsSixel, 50, 160, 10, 20, {2, 4, 8, 20}},    // the bottom row stays free
        {PixelsKitty, 24, 80, 9, 17, {1, 0, 0, 17}},      // 720 by 408: just fits
        {PixelsKitty, 24, 80, 8, 16, {0, 0, 0, 16}},      // 640 pixels across: text
        {PixelsSixel, 25, 80, 9, 16, {0, 0, 0, 16}},      // 400 lines, but not above the bottom row
        {PixelsOff, 50, 160, 10, 20, {0, 0, 0, 20}},
        {PixelsKitty, 50, 160, 0, 0, {0, 0, 0, 0}},       // pixel size unknown
    };
    for (const Case &c : cases) {
        PixelLayout layout = pixel_layout(c.mode, c.rows, c.columns, c.cell_width, c.cell_height);
        EXPECT_EQ(layout.scale, c.expected.scale) << c.rows << "x" << c.columns;
        // Position is only checked when a picture is shown.
        if (c.expected.scale > 0) {
            EXPECT_EQ(layout.top, c.expected.top) << c.rows << "x" << c.columns;
            EXPECT_EQ(layout.left, c.expected.left) << c.rows << "x" << c.columns;
        }
    }
}

TEST(Encoders, Base64IsPaddedAndSixelColoursArePercents)
{
    char text[16];
    const unsigned char bytes[] = {'q', 'u', 'i', 'n'};
    // Four bytes give eight characters ending in two '=' pads; three give four with none.
    EXPECT_EQ(std::string(text, static_cast<size_t>(base64_encode(bytes, 4, text))), "cXVpbg==");
    EXPECT_EQ(std::string(text, static_cast<size_t>(base64_encode(bytes, 3, text))), "cXVp");
    EXPECT_EQ(sixel_percent(0), 0);
    // Channels map 0–255 to 0–100 rounded to nearest: 0x55 = 85 gives 33.3, so 33; 0xAA = 170
    // gives 66.7, so 67.
    EXPECT_EQ(sixel_percent(0x55), 33);
    EXPECT_EQ(sixel_percent(0xAA), 67);
    EXPECT_EQ(sixel_percent(0xFF), 100);
}

}  // namespace
