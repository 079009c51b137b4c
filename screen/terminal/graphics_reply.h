#pragma once
// What a terminal answers to the graphics questions asked at start: the
// kitty graphics query, the window's size in pixels (CSI 14 t), the cell's
// size (CSI 16 t) and the primary device attributes (CSI c), which every
// terminal answers and which therefore ends the wait. The answers are outside
// input: read within bounds, anything not understood is passed over.

constexpr int graphics_query_id = 31;   // the image id our kitty query names

struct GraphicsReply {
    bool kitty;            // the kitty query was answered OK
    bool sixel;            // the device attributes name sixel graphics (4)
    bool attributes;       // the device attributes arrived: nothing more will come
    int cell_width;        // pixels of a cell from CSI 16 t, 0 when not said
    int cell_height;
    int window_width;      // pixels of the text area from CSI 14 t, 0 when not said
    int window_height;
};

// Reads `length` bytes of answers into `reply` (which starts zeroed and
// gathers across calls given the whole input so far). Returns how many bytes
// from the start form complete answers or other input and may be dropped;
// an answer cut off at the end is left for the next call.
int read_graphics_reply(const unsigned char *bytes, int length, GraphicsReply *reply);
