// Avatar/0 (with the pattern repeat of Avatar/0+): ^L clears the screen and
// sets the colours to cyan on black; ^Y c n is c n times; ^V begins a
// command: ^A a colours (blink off), ^B blink on, ^C ^D ^E ^F the cursor up,
// down, left, right, ^G clear to the row end, ^H r c the cursor to row r,
// column c (from 1), ^Y n p.. c the n bytes p.. c times. The other ^V
// commands of Avatar/0+ are read with their arguments and do nothing. Line
// ends and tabs as in ANSI art; every other byte is a character.
#include "art/stream_formats.h"

namespace {

constexpr unsigned char clear_screen = 0x0C;
constexpr unsigned char repeat = 0x19;
constexpr unsigned char command = 0x16;
constexpr unsigned char cleared_attribute = 0x03;

// Bytes a ^V command takes after ^V and its letter; -1: its length follows.
int argument_bytes(unsigned char letter)
{
    switch (letter) {
    case 0x01: return 1;   // colours
    case 0x08: return 2;   // row, column
    case 0x0A:             // scroll an area up: lines, then its corners
    case 0x0B: return 5;   // ... or down
    case 0x0C: return 3;   // clear an area: colours, rows, columns
    case 0x0D: return 4;   // fill an area: colours, character, rows, columns
    case 0x19: return -1;  // repeat a pattern
    default: return 0;
    }
}

void move_by(int rows, int columns, CellSink sink)
{
    CellAction move = plain_action(CellMoveBy);
    move.row = rows;
    move.column = columns;
    sink(move);
}

void carry_out(StreamState &s, CellSink sink)
{
    const unsigned char *h = s.held;
    if (h[0] == repeat) {
        sink(put_action(h[1], s.attribute, h[2]));
        return;
    }
    switch (h[1]) {
    case 0x01: s.attribute = h[2] & 0x7F; break;
    case 0x02: s.attribute |= 0x80; break;
    case 0x03: move_by(-1, 0, sink); break;
    case 0x04: move_by(1, 0, sink); break;
    case 0x05: move_by(0, -1, sink); break;
    case 0x06: move_by(0, 1, sink); break;
    case 0x07: sink(plain_action(CellClearRowEnd, s.attribute)); break;
    case 0x08: {
        CellAction move = plain_action(CellMoveTo);
        move.row = h[2] > 0 ? h[2] - 1 : 0;
        move.column = h[3] > 0 ? h[3] - 1 : 0;
        sink(move);
        break;
    }
    case 0x19: {
        int length = h[2];
        int count = h[3 + length];
        for (int time = 0; time < count; time++)
            for (int i = 0; i < length; i++)
                sink(put_action(h[3 + i], s.attribute));
        break;
    }
    default:
        break;
    }
}

}  // namespace

void avatar_byte(StreamState &s, unsigned char byte, CellSink sink)
{
    if (s.held_count == 0) {
        if (byte == command || byte == repeat) {
            s.held[s.held_count++] = byte;
            s.need = byte == repeat ? 3 : 2;   // the letter decides how many more
        } else if (byte == clear_screen) {
            s.attribute = cleared_attribute;
            sink(plain_action(CellClearScreen, s.attribute));
        } else if (!text_control(byte, s.attribute, sink)) {
            sink(put_action(byte, s.attribute));
        }
        return;
    }
    s.held[s.held_count++] = byte;
    if (s.held[0] == command && s.held_count == 2) {
        int arguments = argument_bytes(byte);
        s.need = arguments < 0 ? 3 : 2 + arguments;
    } else if (s.held[0] == command && s.held[1] == 0x19 && s.held_count == 3) {
        s.need = 3 + byte + 1;   // the pattern's length, its bytes, the count
    }
    if (s.held_count < s.need)
        return;
    carry_out(s, sink);
    s.held_count = 0;
    s.need = 0;
}
