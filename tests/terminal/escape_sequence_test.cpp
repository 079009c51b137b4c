// Telling a lone Esc from a key sequence that arrives in pieces, on a clock
// the test sets: what each character, or the end of a wait, decides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/terminal/escape_sequence.h"

namespace {

constexpr long long ms = 1000000;   // nanoseconds
constexpr int nothing = -1;         // a wait ended with no character

// One event fed to escape_next: a character, or the end of a wait marked `nothing`; at_once says
// whether it was already read along with the Esc.
struct Arrival {
    int character;     // code point, or `nothing`
    bool at_once;      // already there with the Esc
    long long at;      // ns since the Esc
};

struct Case {
    const char *what;
    std::vector<Arrival> arrivals;
    int outcome;               // after the last arrival; every earlier one goes on
    std::string bytes;         // the sequence held then
};

// A run of '1' parameters, used to reach exactly longest_unknown_sequence of them and one past it.
std::string params(int count) { return std::string(count, '1'); }

// Every character of `text` arriving at the same moment, none of them with the Esc.
std::vector<Arrival> typed(const std::string &text, long long at)
{
    std::vector<Arrival> arrivals;
    for (char c : text)
        arrivals.push_back({c, false, at});
    return arrivals;
}

std::vector<Arrival> then(std::vector<Arrival> a, const std::vector<Arrival> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(EscapeSequence, EachArrivalDecidesOrWaitsOn)
{
    // The times assume escape_wait_ns is 100 ms: 99 ms still goes on, 100 ms ends. A letter
    // already there with the Esc is dropped as an Alt combination, while one arriving later leaves
    // a lone Esc; a control character or a parameter past the limit drops the sequence, keeping
    // what was held before it.
    const Case cases[] = {
        {"nothing follows: Esc once the wait is over",
         {{nothing, true, 0}, {nothing, false, 99 * ms}, {nothing, false, 100 * ms}}, EscapeLone, "\x1b"},
        {"Down split 30 ms after the Esc", {{'[', false, 30 * ms}, {'B', false, 31 * ms}},
         EscapeComplete, "\x1b[B"},
        {"Down split 40 ms inside the sequence", {{'[', true, 0}, {'B', false, 40 * ms}},
         EscapeComplete, "\x1b[B"},
        {"the wait runs from the latest character",
         {{'[', false, 90 * ms}, {nothing, false, 150 * ms}, {nothing, false, 190 * ms}},
         EscapeDropped, "\x1b["},
        {"a cut-off sequence is dropped, not an Esc", {{'[', true, 0}, {'1', true, 0}, {nothing, false, 100 * ms}},
         EscapeDropped, "\x1b[1"},
        {"Esc twice: the first is the key", {{0x1B, true, 0}}, EscapeLone, "\x1b"},
        {"Alt with a letter, sent with the Esc", {{'x', true, 0}}, EscapeDropped, "\x1b"},
        {"a letter typed after the Esc key", {{'x', false, 50 * ms}}, EscapeLone, "\x1b"},
        {"Alt with a non-ASCII letter", {{0xE9, true, 0}}, EscapeDropped, "\x1b"},
        {"F1 in its SS3 form", {{'O', true, 0}, {'P', false, 60 * ms}}, EscapeComplete, "\x1bOP"},
        {"F5 with parameters", then({{'[', true, 0}}, typed("15~", 20 * ms)), EscapeComplete, "\x1b[15~"},
        {"a control character inside a sequence", {{'[', true, 0}, {'\r', true, 0}}, EscapeDropped, "\x1b["},
        {"the longest sequence still ends",
         then(then({{'[', true, 0}}, typed(params(longest_unknown_sequence), 0)), typed("~", 0)),
         EscapeComplete, "\x1b[" + params(longest_unknown_sequence) + "~"},
        {"one parameter too many",
         then({{'[', true, 0}}, typed(params(longest_unknown_sequence + 1), 0)), EscapeDropped,
         "\x1b[" + params(longest_unknown_sequence)},
    };
    for (const Case &c : cases) {
        EscapeSequence sequence;
        // Starting at 1000 ms checks that arrival times count from the Esc and not from zero.
        escape_start(&sequence, 1000 * ms);
        int outcome = -1;
        for (size_t i = 0; i < c.arrivals.size(); i++) {
            const Arrival &a = c.arrivals[i];
            outcome = escape_next(&sequence, a.character, a.at_once, 1000 * ms + a.at);
            // Every arrival but the last must leave the sequence undecided.
            if (i + 1 < c.arrivals.size()) {
                ASSERT_EQ(outcome, EscapeGoesOn) << c.what << ", arrival " << i;
            }
        }
        EXPECT_EQ(outcome, c.outcome) << c.what;
        // bytes is read as a NUL-terminated string and must agree with length.
        EXPECT_EQ(std::string(sequence.bytes), c.bytes) << c.what;
        EXPECT_EQ(sequence.length, static_cast<int>(c.bytes.size())) << c.what;
    }
}

TEST(EscapeSequence, TheWaitLeftCountsDownFromTheLatestCharacter)
{
    EscapeSequence sequence;
    escape_start(&sequence, 5 * ms);
    // Right at the Esc the whole wait remains; 40 ms later, 40 ms less; from 100 ms on, none.
    EXPECT_EQ(escape_wait_left(sequence, 5 * ms), escape_wait_ns);
    EXPECT_EQ(escape_wait_left(sequence, 45 * ms), escape_wait_ns - 40 * ms);
    EXPECT_EQ(escape_wait_left(sequence, 105 * ms), 0);
    EXPECT_EQ(escape_wait_left(sequence, 500 * ms), 0);
    ASSERT_EQ(escape_next(&sequence, '[', false, 80 * ms), EscapeGoesOn);
    // The '[' at 80 ms restarted the wait, so at 105 ms only 25 ms of it are used.
    EXPECT_EQ(escape_wait_left(sequence, 105 * ms), escape_wait_ns - 25 * ms);
}

}  // namespace
