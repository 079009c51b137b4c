#pragma once
// A lone Esc told from a key sequence that arrives in pieces, as over a slow
// link: each character that follows the Esc either belongs to a sequence or
// decides at once; when nothing follows for escape_wait_ns, a lone Esc is the
// Esc key and a sequence cut short is dropped. A character that was there
// with the Esc (one write: Alt with a key) is dropped with it; one typed
// later is a key of its own after the Esc key. The clock is the caller's, so
// tests can set the time.

constexpr long long escape_wait_ns = 100000000;   // 100 ms: a split over SSH, yet instant to a user
constexpr int longest_unknown_sequence = 32;      // bytes after ESC [ before giving up on one

enum EscapeOutcome {
    EscapeGoesOn = 0,     // the bytes so far start a sequence: wait for more
    EscapeLone = 1,       // the Esc key; the character just given is a key of its own
    EscapeComplete = 2,   // a whole sequence stands in `bytes`, to be looked up
    EscapeDropped = 3,    // Alt with a key, or a sequence cut off or too long
};

struct EscapeSequence {
    // ESC, '[' or 'O', up to longest_unknown_sequence more and a final byte;
    // zero-terminated.
    char bytes[longest_unknown_sequence + 4];
    int length;                                 // bytes held, 1 to longest_unknown_sequence + 3
    long long last_byte_at;                     // ns of the caller's clock at the latest byte
};

// An Esc was read at `now`.
void escape_start(EscapeSequence *sequence, long long now);
// The character that came next (a code point), or -1 when a wait for one
// ended at `now` with nothing. `at_once`: it was already waiting when the Esc
// was read.
int escape_next(EscapeSequence *sequence, int character, bool at_once, long long now);
// Nanoseconds still to wait for the next byte at `now`; 0 when the wait is over.
long long escape_wait_left(const EscapeSequence &sequence, long long now);
