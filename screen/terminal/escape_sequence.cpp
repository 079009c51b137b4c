// The shapes are those of ECMA-48 as terminals send keys: ESC [ with
// parameter and intermediate bytes up to a final byte, or ESC O and one byte.
#include "screen/terminal/escape_sequence.h"

namespace {

constexpr int escape = 0x1B;

bool parameter_or_intermediate(int character) { return character >= 0x20 && character <= 0x3F; }
bool final_byte(int character) { return character >= 0x40 && character <= 0x7E; }

int append(EscapeSequence *sequence, int character, long long now, int outcome)
{
    sequence->bytes[sequence->length++] = static_cast<char>(character);
    sequence->bytes[sequence->length] = 0;
    sequence->last_byte_at = now;
    return outcome;
}

}  // namespace

void escape_start(EscapeSequence *sequence, long long now)
{
    sequence->bytes[0] = static_cast<char>(escape);
    sequence->bytes[1] = 0;
    sequence->length = 1;
    sequence->last_byte_at = now;
}

long long escape_wait_left(const EscapeSequence &sequence, long long now)
{
    long long left = sequence.last_byte_at + escape_wait_ns - now;
    return left > 0 ? left : 0;
}

int escape_next(EscapeSequence *sequence, int character, bool at_once, long long now)
{
    if (character < 0) {
        if (escape_wait_left(*sequence, now) > 0)
            return EscapeGoesOn;   // woken early: the wait goes on
        return sequence->length == 1 ? EscapeLone : EscapeDropped;
    }
    if (sequence->length == 1) {
        if (character == escape)
            return EscapeLone;   // Esc twice: the second starts anew
        if (character == '[' || character == 'O')
            return append(sequence, character, now, EscapeGoesOn);
        // Sent with the Esc, Alt with a key: nothing the program knows.
        return at_once ? EscapeDropped : EscapeLone;
    }
    if (sequence->bytes[1] == 'O')
        return character < 0x80 ? append(sequence, character, now, EscapeComplete) : EscapeDropped;
    if (final_byte(character))
        return append(sequence, character, now, EscapeComplete);
    if (!parameter_or_intermediate(character) || sequence->length - 2 >= longest_unknown_sequence)
        return EscapeDropped;
    return append(sequence, character, now, EscapeGoesOn);
}
