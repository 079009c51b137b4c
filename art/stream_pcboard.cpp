// PCBoard: text whose `@X` codes set the colours (`@Xbf`, two hexadecimal
// digits: background, then foreground, as an attribute's nibbles), whose
// `@CLS@` clears the screen and whose `@POS:n@` moves the cursor to column n
// (from 1). Any other `@` is a character, and so are the bytes of a code
// that turns out to be none. Line ends and tabs as in ANSI art.
#include "art/stream_formats.h"

namespace {

constexpr int pos_digits_limit = 3;   // columns up to 999

int hex_value(unsigned char byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

bool is_digit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

enum Match { NoCode, PartOfCode, WholeCode };

// What the held bytes (from an '@') are so far.
Match match_code(const unsigned char *h, int count)
{
    static const char clear[] = "@CLS@";
    static const char position[] = "@POS:";
    if (count >= 2 && h[1] == 'X') {
        for (int i = 2; i < count; i++)
            if (hex_value(h[i]) < 0)
                return NoCode;
        return count == 4 ? WholeCode : PartOfCode;
    }
    bool is_clear = true;
    for (int i = 0; i < count && is_clear; i++)
        is_clear = h[i] == static_cast<unsigned char>(clear[i]);
    if (is_clear)
        return count == 5 ? WholeCode : PartOfCode;
    for (int i = 0; i < count && i < 5; i++)
        if (h[i] != static_cast<unsigned char>(position[i]))
            return NoCode;
    if (count <= 5)
        return PartOfCode;
    for (int i = 5; i < count - 1; i++)
        if (!is_digit(h[i]))
            return NoCode;
    unsigned char last = h[count - 1];
    if (last == '@' && count > 6)
        return WholeCode;
    return is_digit(last) && count - 5 <= pos_digits_limit ? PartOfCode : NoCode;
}

void carry_out(StreamState &s, CellSink sink)
{
    const unsigned char *h = s.held;
    if (h[1] == 'X') {
        s.attribute = static_cast<unsigned char>(hex_value(h[2]) << 4 | hex_value(h[3]));
    } else if (h[1] == 'C') {
        sink(plain_action(CellClearScreen, s.attribute));
    } else {
        int column = 0;
        for (int i = 5; is_digit(h[i]); i++)
            column = column * 10 + (h[i] - '0');
        CellAction move = plain_action(CellMoveTo);
        move.row = -1;
        move.column = column > 0 ? column - 1 : 0;
        sink(move);
    }
}

void read_text(StreamState &s, unsigned char byte, CellSink sink)
{
    if (!text_control(byte, s.attribute, sink))
        sink(put_action(byte, s.attribute));
}

}  // namespace

void pcboard_byte(StreamState &s, unsigned char byte, CellSink sink)
{
    if (s.held_count == 0) {
        if (byte == '@')
            s.held[s.held_count++] = byte;
        else
            read_text(s, byte, sink);
        return;
    }
    s.held[s.held_count++] = byte;
    Match match = match_code(s.held, s.held_count);
    if (match == PartOfCode)
        return;
    if (match == WholeCode) {
        carry_out(s, sink);
        s.held_count = 0;
        return;
    }
    // Not a code: its '@' is a character, and the bytes after it are read
    // again, since one of them may begin a code.
    int count = s.held_count;
    unsigned char rest[stream_held_limit];
    for (int i = 1; i < count; i++)
        rest[i - 1] = s.held[i];
    s.held_count = 0;
    read_text(s, '@', sink);
    for (int i = 0; i < count - 1; i++)
        pcboard_byte(s, rest[i], sink);
}

void pcboard_end(StreamState &s, CellSink sink)
{
    int count = s.held_count;
    s.held_count = 0;
    for (int i = 0; i < count; i++)
        read_text(s, s.held[i], sink);
}
