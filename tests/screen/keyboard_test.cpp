// Keystrokes as the BIOS delivers them, turned into the key values the core compares.
#include <gtest/gtest.h>

#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/test_host/test_host.h"

namespace {

// One table row: a keystroke in the BIOS form (scan code in the high byte, character in the low)
// and the value key_from_keystroke must give for it.
struct KeystrokeCase {
    const char *what;
    int keystroke;   // scan code * 256 + character
    int key;         // read_key's value
};

// The expected values follow one rule: a nonzero character is the key itself (0x2348 gives 'H',
// 0x00E0 gives 0xE0), while a zero character gives 0x100 plus the scan code (0x4800 gives 0x148,
// 0x0000 gives 0x100).
const KeystrokeCase keystroke_cases[] = {
    {"grey Up", keystroke_up, 0x148},
    {"keypad Up, Num Lock off", 0x4800, 0x148},
    {"grey Page Down", keystroke_page_down, 0x151},
    {"Enter", keystroke_enter, 0x0D},
    {"keypad Enter", keystroke_keypad_enter, 0x0D},
    {"Esc", keystroke_escape, 0x1B},
    {"capital H", 0x2348, 'H'},
    {"small h", 0x2368, 'h'},
    {"character E0h without scan code", 0x00E0, 0xE0},
    {"all zero", 0x0000, 0x100},
    {"F1", keystroke_f1, 0x13B},
    {"Alt+X", 0x2D00, 0x12D},
};

TEST(Keyboard, KeystrokeBecomesKeyValue)
{
    for (const KeystrokeCase &c : keystroke_cases)
        EXPECT_EQ(key_from_keystroke(c.keystroke), c.key) << c.what;
}

// Masking with 0xFF drops the 0x100 marker and leaves the scan code, which the key_ constants must
// equal.
TEST(Keyboard, LowBitsOfExtendedKeysMatchTheKeyCodes)
{
    EXPECT_EQ(key_from_keystroke(keystroke_home) & 0xFF, key_home);
    EXPECT_EQ(key_from_keystroke(keystroke_end) & 0xFF, key_end);
    EXPECT_EQ(key_from_keystroke(keystroke_page_up) & 0xFF, key_page_up);
    EXPECT_EQ(key_from_keystroke(keystroke_down) & 0xFF, key_down);
}

// A waiting all-zero keystroke is reported as -1 so it is not taken for the 0 of an empty queue;
// any other keystroke is reported as itself.
TEST(Keyboard, KeyWaitingReportsEveryWaitingKeystroke)
{
    test_host_reset();
    EXPECT_EQ(key_waiting(), 0);
    test_host_add_keystroke(0x0000);
    EXPECT_EQ(key_waiting(), -1);   // a zero keystroke still counts as waiting
    EXPECT_EQ(key_waiting(), -1);   // and stays waiting until read
    EXPECT_EQ(read_key(), 0x100);
    EXPECT_EQ(key_waiting(), 0);
    test_host_add_keystroke(keystroke_up);
    EXPECT_EQ(key_waiting(), keystroke_up);
}

// The 2 holds the keystroke back until the second wait_retrace; before that, key_waiting sees
// nothing.
TEST(Keyboard, ScriptedKeystrokeWaitsFromItsRetrace)
{
    test_host_reset();
    test_host_add_keystroke(keystroke_down, 2);
    EXPECT_EQ(key_waiting(), 0);
    wait_retrace();
    EXPECT_EQ(key_waiting(), 0);
    wait_retrace();
    EXPECT_NE(key_waiting(), 0);
}

}  // namespace
