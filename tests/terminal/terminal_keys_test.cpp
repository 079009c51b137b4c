// Terminal input to keystrokes: bytes as a terminal sends them, written into a
// pseudo-terminal that ncurses reads, and the keystrokes the host queues.
#include <gtest/gtest.h>

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "screen/key_queue.h"
#include "screen/keys.h"
#include "screen/terminal/terminal_keys.h"

namespace {

TEST(KeystrokeFromCharacter, PrintablesByCodePage437CodeControlsAsTheBiosGivesThem)
{
    struct Case {
        unsigned int code_point;
        int keystroke;
        int key_value;   // what read_key makes of it
    };
    const Case cases[] = {
        {'H', 0x0048, key_up},          // capitals act as the keys of their codes
        {'P', 0x0050, key_down},
        {'h', 0x0068, 'h'},
        {' ', 0x0020, ' '},
        {0x00C7, 0x0080, 0x80},         // Ç
        {0x03B1, 0x00E0, 0xE0},         // α: E0h typed as itself, not an extended key
        {0x2591, 0x00B0, 0xB0},         // ░
        {'\r', 0x1C0D, key_enter},
        {'\n', 0x1C0D, key_enter},
        {0x1B, 0x011B, key_escape},
        {0x01, 0x0001, 0x01},           // Ctrl+A
        {0x7F, 0x0E08, 0x08},           // Backspace
        {0x00, 0x0300, 0x103},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(keystroke_from_code_point(c.code_point), c.keystroke) << std::hex << c.code_point;
        EXPECT_EQ(key_from_keystroke(c.keystroke), c.key_value) << std::hex << c.code_point;
    }
    EXPECT_EQ(keystroke_from_code_point(0x20AC), -1);   // € is not in the code page
    EXPECT_EQ(keystroke_from_code_point(0x0085), -1);   // nor are C1 controls
}

// A pseudo-terminal with ncurses reading its slave side, as the host sets it up.
class KeysFromTerminal : public testing::Test {
protected:
    void SetUp() override
    {
        // The host reads typed text in a UTF-8 locale.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        winsize size = {25, 80, 0, 0};
        ioctl(slave, TIOCSWINSZ, &size);
        slave_in = fdopen(slave, "r");
        slave_out = fdopen(dup(slave), "w");
        terminal = newterm("xterm-256color", slave_out, slave_in);
        ASSERT_NE(terminal, nullptr);
        keys_setup(slave);
    }

    void TearDown() override
    {
        endwin();
        delscreen(terminal);
        std::fclose(slave_out);
        std::fclose(slave_in);
        if (master >= 0)
            close(master);
    }

    // Types `bytes` and collects keystrokes until `count` have come; waits
    // at most a generous while so that a missing key fails instead of hanging.
    std::vector<int> type(const std::string &bytes, size_t count)
    {
        EXPECT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::vector<int> keystrokes;
        time_t give_up = time(nullptr) + 20;
        while (keystrokes.size() < count && time(nullptr) < give_up) {
            keys_read(false);
            for (int keystroke = key_queue_take(); keystroke != no_keystroke; keystroke = key_queue_take())
                keystrokes.push_back(keystroke);
            if (keystrokes.size() < count)
                usleep(1000);
        }
        keys_read(false);
        for (int keystroke = key_queue_take(); keystroke != no_keystroke; keystroke = key_queue_take())
            keystrokes.push_back(keystroke);
        return keystrokes;
    }

    int master = -1;
    FILE *slave_in = nullptr;
    FILE *slave_out = nullptr;
    SCREEN *terminal = nullptr;
};

TEST_F(KeysFromTerminal, SequencesBecomeBiosKeystrokes)
{
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<int> keystrokes;
    };
    // The terminal is in keypad-transmit mode, as the host puts it.
    const Case cases[] = {
        {"Esc followed by a sequence: the cursor pad", "\x1bOA\x1bOB\x1bOD\x1bOC",
         {keystroke_up, keystroke_down, keystroke_left, keystroke_right}},
        {"Home End Page Up Page Down", "\x1bOH\x1bOF\x1b[5~\x1b[6~",
         {keystroke_home, keystroke_end, keystroke_page_up, keystroke_page_down}},
        {"the same keys outside keypad mode", "\x1b[A\x1b[B\x1b[H\x1b[F\x1b[1~\x1b[4~",
         {keystroke_up, keystroke_down, keystroke_home, keystroke_end, keystroke_home,
          keystroke_end}},
        {"Enter and keypad Enter", "\r\x1bOM", {keystroke_enter, keystroke_keypad_enter}},
        {"printable capitals", "HPGOIQh", {'H', 'P', 'G', 'O', 'I', 'Q', 'h'}},
        {"UTF-8 typed text", "\xc3\x87\xe2\x96\x91", {0x80, 0xB0}},
        {"function keys", "\x1bOP\x1b[15~\x1b[24~", {keystroke_f1, keystroke_f1 + 0x400, keystroke_f12}},
        {"lone Esc", "\x1b", {keystroke_escape}},
        {"Esc twice", "\x1b\x1b", {keystroke_escape, keystroke_escape}},
        {"Esc opening an unknown sequence acts as nothing", "\x1b[200~z", {'z'}},
        {"Ctrl+Up, known but unused", "\x1b[1;5Az", {'z'}},
        {"Alt with a letter", "\x1bxz", {'z'}},
        {"Esc with a key sequence: Alt+Up from older terminals", "\x1b\x1bOAz", {'z'}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(type(c.bytes, c.keystrokes.size()), c.keystrokes) << c.what;
}

TEST_F(KeysFromTerminal, PeekLeavesTheKeystrokeQueued)
{
    ASSERT_EQ(write(master, "\x1bOBq", 4), 4);
    time_t give_up = time(nullptr) + 20;
    while (key_queue_peek() == no_keystroke && time(nullptr) < give_up)
        keys_read(false);
    EXPECT_EQ(key_queue_peek(), keystroke_down);
    EXPECT_EQ(key_queue_peek(), keystroke_down);
    EXPECT_EQ(key_queue_take(), keystroke_down);
    EXPECT_EQ(type("", 1), std::vector<int>{'q'});
    EXPECT_EQ(key_queue_peek(), no_keystroke);
}

TEST_F(KeysFromTerminal, AFullQueueLeavesTheRestInTheTerminal)
{
    std::string many(key_queue_capacity + 5, 'a');
    ASSERT_EQ(write(master, many.data(), many.size()), static_cast<ssize_t>(many.size()));
    time_t give_up = time(nullptr) + 20;
    while (key_queue_peek() == no_keystroke && time(nullptr) < give_up)
        keys_read(false);
    keys_read(false);
    int taken = 0;
    while (key_queue_take() != no_keystroke)
        taken++;
    EXPECT_EQ(taken, key_queue_capacity);
    EXPECT_EQ(type("", 5).size(), 5u);
}

TEST_F(KeysFromTerminal, AClosedTerminalGivesEscInsteadOfWaitingForever)
{
    close(master);
    master = -1;
    for (int wait = 0; wait < 3; wait++) {
        keys_read(true);
        EXPECT_EQ(key_queue_take(), keystroke_escape);
    }
}

TEST_F(KeysFromTerminal, AHangUpSeenByAReadThatMustNotWaitEndsTheInputToo)
{
    // A view only looks for keys without waiting, once a frame.
    close(master);
    master = -1;
    keys_read(false);
    EXPECT_TRUE(key_queue_gone());
    EXPECT_EQ(key_queue_peek(), keystroke_escape);
}

}  // namespace
