#pragma once
// Each stream format's byte rules, behind stream_byte (art/cell_stream.h).
#include "art/cell_stream.h"

void tundra_byte(StreamState &state, unsigned char byte, CellSink sink);
void pcboard_byte(StreamState &state, unsigned char byte, CellSink sink);
void pcboard_end(StreamState &state, CellSink sink);
void avatar_byte(StreamState &state, unsigned char byte, CellSink sink);

// The action of one character in `attribute`, shared by the three.
inline CellAction put_action(unsigned char character, unsigned char attribute, int count = 1)
{
    return {CellPut, character, attribute, 0, 0, count, no_rgb, no_rgb};
}
inline CellAction plain_action(CellOp op, unsigned char attribute = 0)
{
    return {op, 0, attribute, 0, 0, 0, no_rgb, no_rgb};
}
// What a line end or tab does in the text formats; false for any other byte.
bool text_control(unsigned char byte, unsigned char attribute, CellSink sink);
