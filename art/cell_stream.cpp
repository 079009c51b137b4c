/*
 * Reads the three stream formats a byte at a time. stream_start sets a terminal's starting state,
 * stream_byte hands each byte to the reader for its kind, and stream_end finishes the file.
 */
#include "art/cell_stream.h"

#include "art/stream_formats.h"

void stream_start(StreamState &state, ArtKind kind)
{
    state.kind = kind;
    state.attribute = 0x07;   // light grey on black, as a terminal starts
    state.header_left = kind == TundraArt ? tundra_header_bytes : 0;
    state.foreground_rgb = 0xAAAAAA;   // the VGA's light grey on black
    state.background_rgb = 0x000000;
    state.nearest = 0x07;
    state.need = 0;
    state.held_count = 0;
}

void stream_byte(StreamState &state, unsigned char byte, CellSink sink)
{
    // Any kind other than TundraArt or PcboardArt is read as Avatar.
    if (state.kind == TundraArt)
        tundra_byte(state, byte, sink);
    else if (state.kind == PcboardArt)
        pcboard_byte(state, byte, sink);
    else
        avatar_byte(state, byte, sink);
}

void stream_end(StreamState &state, CellSink sink)
{
    if (state.kind == PcboardArt)
        pcboard_end(state, sink);
    // Whatever command was still being held is dropped.
    state.need = 0;
    state.held_count = 0;
}

// Returns true only when the byte was CR, LF or tab and went to the sink.
bool text_control(unsigned char byte, unsigned char attribute, CellSink sink)
{
    if (byte == '\r')
        sink(plain_action(CellCarriageReturn));
    else if (byte == '\n')
        sink(plain_action(CellLineFeed, attribute));
    else if (byte == '\t')
        sink(plain_action(CellTab, attribute));
    else
        return false;
    return true;
}
