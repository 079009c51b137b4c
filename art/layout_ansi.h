#pragma once
// ANSI art on the Canvas: code page 437 characters placed by the cursor
// moves, saved positions, clears and colours of control sequences. The
// sequences are read by the shared ANSI parser and coloured by the shared
// rendition rules; what is here is what a command does to the Canvas.
#include "art/ansi_parser.h"
#include "art/ansi_rendition.h"
#include "art/canvas.h"
#include "art/load_buffer.h"

// The cursor row is held between 0 and this; characters on rows past the
// Canvas (canvas_row_limit rows at most) are dropped while the parse goes on.
constexpr int cursor_row_limit = 100000;

// The interpreter's state, set afresh by each layout.
struct AnsiState {
    int row;                  // cursor row on the Canvas, 0 to cursor_row_limit
    int column;               // cursor byte offset in the row, even, 0 to the row's bytes
                              // (the row's bytes: past the last cell, the next byte wraps first)
    int saved_row;            // row stored by 's'
    int saved_column;         // column stored by 's', 0 to the last cell's
    Rendition rendition;      // colours; rendition.attribute goes with every character
    AnsiParser parser;        // where in a control sequence the data stands
};

// Rows the cursor has stood on since the Canvas was last cleared, each listed
// once: only they can hold characters, so that in a file that clears the
// page again and again (an animation) each ESC[2J costs what was drawn since
// the one before, rather than the whole page.
struct RowsVisited {
    int count;                          // rows listed, 0 to canvas_row_limit
    int row[canvas_row_limit];          // their numbers
    bool listed[canvas_row_limit];      // by row: in the list
};

// Where the interpreter draws: the Canvas, or a copy of the same size that
// checks the layout in its straightforward form.
struct AnsiCanvas {
    unsigned char *cells;      // Canvas, or the copy's cells
    bool copy;                 // a copy: it takes no rows of the Canvas
    int highest_row;           // highest row the cursor has stood on since the last clear,
                               // 0 to canvas_row_capacity; no character lies below it
    RowsVisited *visited;      // the Canvas after its first ESC[2J: the rows to clear at
                               // the next; null before, when all rows to highest_row are
    int copy_rows_written;     // a copy: rows from 0 that may hold a non-zero byte, all
                               // of which ESC[2J clears
    int row_bytes;             // bytes a row: twice the picture's width in cells
};

extern AnsiState ansi_state;

// Lays out the load_length bytes of LoadBuffer on rows `columns` cells wide
// (1 to picture_column_limit): clears the Canvas to zero bytes, fills it from
// row 0 and sets canvas_rows to one past the last row holding anything.
// `ice_colours`: the file asks for bright backgrounds.
void layout_ansi(bool ice_colours = false, int columns = default_picture_columns);

// The interpreter one byte at a time, for checks of the layout's fast paths:
// a start, each byte of the data in turn (`glyph`: a byte decoded from UTF-8,
// a character whatever its code), then the end of the data.
void start_ansi(AnsiState &state, bool ice_colours);
void read_ansi_byte(AnsiState &state, AnsiCanvas &canvas, unsigned char byte, bool glyph);
void end_ansi(AnsiState &state, AnsiCanvas &canvas);
