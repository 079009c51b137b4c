#pragma once
// ANSI art on the Canvas: code page 437 characters with the cursor moves,
// saved positions and colours of ESC '[' control sequences.

// The interpreter's state, kept for the whole run and set afresh by each layout.
struct AnsiState {
    int row;                    // cursor row on the Canvas, 0 to cursor_row_limit
    int column;                 // cursor byte offset in the row, even, 0 to cursor_column_limit
    int saved_row;              // row stored by 's'
    int saved_column;           // column stored by 's'
    unsigned char attribute;    // stored with every character: blink, background, intensity, foreground
    unsigned char foreground;   // 0 to 7, attribute colour order
    unsigned char background;   // 0 to 7, attribute colour order
    unsigned char bold;         // 0 or 8, the intensity bit
    unsigned char blink;        // 0 or 128, the blink bit
    unsigned char reverse;      // 0 or 1: foreground and background trade places
};

constexpr int parameter_slots = 5;          // later parameters of a sequence are ignored
constexpr int parameter_limit = 999999;     // a parameter's value stops growing here
// The cursor may leave the Canvas below (whatever lands there is dropped) but
// is held within these bounds, so that no sum or product of moves overflows.
constexpr int cursor_row_limit = 1000000;
constexpr int cursor_column_limit = 2000000;

extern AnsiState ansi_state;

// ANSI colour number (black, red, green, yellow, blue, magenta, cyan, white)
// to attribute colour number (black, blue, green, cyan, red, magenta, brown, grey).
extern const unsigned char colour_map[8];

// Lays out the load_length bytes of LoadBuffer: clears the whole Canvas to
// zero bytes, fills it from row 0 and sets canvas_rows by a scan for the last
// row holding anything.
void layout_ansi();

// Carries out the control sequence whose parameters start at `position` (just
// after ESC '['): returns the position after its final byte, or load_length
// when the data ends first (the sequence is then dropped). Changes ansi_state
// and raises canvas_rows to the highest row reached; never writes the Canvas.
int apply_csi(int position);
