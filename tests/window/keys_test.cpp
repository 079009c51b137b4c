// Window key events must give the core the same key values as the terminal:
// the program only ever sees read_key's values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/keys.h"
#include "screen/window/window_keys.h"

TEST(WindowKeys, KeysWithoutTextGiveBiosKeyValues)
{
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        Uint16 modifiers;
        int key_value;   // what read_key returns
    } cases[] = {
        {SDL_SCANCODE_UP, SDLK_UP, 0, 0x148},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NUM, 0x150},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 0x149},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 0x151},
        {SDL_SCANCODE_HOME, SDLK_HOME, 0, 0x147},
        {SDL_SCANCODE_END, SDLK_END, 0, 0x14F},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 0x148},          // keypad, Num Lock off
        {SDL_SCANCODE_KP_3, SDLK_KP_3, 0, 0x151},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_SHIFT, 0x147},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
        {SDL_SCANCODE_F1, SDLK_F1, 0, 0x13B},
        {SDL_SCANCODE_F10, SDLK_F10, 0, 0x144},
        {SDL_SCANCODE_F12, SDLK_F12, 0, 0x186},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8},
        {SDL_SCANCODE_H, SDLK_h, KMOD_LCTRL, 8},           // Ctrl+H
        {SDL_SCANCODE_2, SDLK_2, KMOD_RCTRL, 0x103},       // Ctrl+2: zero character, scan 03h
        {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x10F},
    };
    for (const Case &c : cases)
        EXPECT_EQ(key_from_keystroke(keystroke_from_key(c.scancode, c.keycode, c.modifiers)), c.key_value)
            << SDL_GetScancodeName(c.scancode);
}

TEST(WindowKeys, KeysThatTypeTextWaitForTheirText)
{
    // With Num Lock on the keypad types digits; letters type themselves.
    EXPECT_EQ(keystroke_from_key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), no_keystroke);
    EXPECT_EQ(keystroke_from_key(SDL_SCANCODE_H, SDLK_h, KMOD_SHIFT), no_keystroke);
    EXPECT_EQ(keystroke_from_key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0), no_keystroke);
}

TEST(WindowKeys, TextBecomesCodePage437Characters)
{
    struct Case {
        const char *text;
        std::vector<int> key_values;
    } cases[] = {
        {"H", {72}},                  // acts as Up in the panel, as on the PC
        {"h", {104}},
        {"\xC3\xA9", {0x82}},         // é
        {"\xE2\x94\x80x", {0xC4, 'x'}},   // box line, then a letter
        {"\xE2\x82\xAC", {}},         // the euro sign has no code page 437 glyph
        {"\xC3", {}},                 // a broken sequence types nothing
        {"\xC1\x81z", {'z'}},          // nor does an overlong form of A
    };
    for (const Case &c : cases) {
        int keystrokes[8];
        int count = keystrokes_from_text(c.text, keystrokes, 8);
        std::vector<int> values;
        for (int i = 0; i < count; i++)
            values.push_back(key_from_keystroke(keystrokes[i]));
        EXPECT_EQ(values, c.key_values) << c.text;
    }
}

TEST(WindowKeys, F11AndAltEnterSwitchFullScreenAndNothingElseDoes)
{
    EXPECT_TRUE(is_full_screen_key(SDL_SCANCODE_F11, 0));
    EXPECT_TRUE(is_full_screen_key(SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_full_screen_key(SDL_SCANCODE_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(is_full_screen_key(SDL_SCANCODE_RETURN, 0));
    EXPECT_FALSE(is_full_screen_key(SDL_SCANCODE_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(is_full_screen_key(SDL_SCANCODE_F12, KMOD_LALT));
}

TEST(WindowKeys, TheTitleShowsTheNameAsTextOnly)
{
    struct Case {
        const char *name;
        const char *title;
    } cases[] = {
        {"orchard.ans", "orchard.ans - quince-vga"},
        {"caf\xC3\xA9.nfo", "caf\xC3\xA9.nfo - quince-vga"},         // UTF-8 kept
        {"bad\xE9\x1B[2J.ans", "bad??[2J.ans - quince-vga"},           // a lone byte, an ESC
        {"c1\xC2\x9B" "31m", "c1?31m - quince-vga"},                   // the C1 control CSI
    };
    for (const Case &c : cases) {
        char title[window_title_bytes];
        window_title(c.name, title, sizeof title);
        EXPECT_STREQ(title, c.title) << c.name;
    }
    // A long name is cut, never past the buffer, and the program's name stays.
    std::string long_name(4 * window_title_bytes, 'x');
    char title[window_title_bytes];
    window_title(long_name.c_str(), title, sizeof title);
    EXPECT_EQ(std::strlen(title), static_cast<size_t>(window_title_bytes - 1));
    EXPECT_STREQ(title + window_title_bytes - 1 - 13, " - quince-vga");
}
