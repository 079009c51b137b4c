#pragma once
// Colours beyond the 16 an attribute names: 24-bit and 256-colour cells of
// ANSI art and TundraDraw. Each cell's attribute keeps the nearest VGA
// colours (the dump, the terminals of 16 colours and blink use it); beside
// the Canvas, a store of the same geometry holds, for each cell, the
// foreground and background as an index into the picture's colour table, 0
// where the attribute's colour is exact. The store costs memory only for a
// picture that uses such a colour, and only for the rows it writes.
#include "art/canvas.h"
#include "art/palette.h"

// Entries 0 to 15 of the table are the attribute colours (the picture's own
// palette or the VGA's); 16 to 255 are the picture's other colours, in the
// order they first appear. A picture with more keeps the nearest of them.
constexpr int picture_colour_limit = 256;

struct PictureColours {
    int count;                         // 16 to picture_colour_limit
    Rgb colour[picture_colour_limit];  // from 16 on: the picture's other colours
    bool in_use;                       // a cell of the picture has one of them
    int rows_written;                  // rows of CellColours that may hold a non-zero byte
    long long bytes_written;           // the same in bytes, cleared at the next picture
                                       // (whose rows may be of another width)
};

extern PictureColours picture_colours;

// Two bytes a cell (foreground index, background index) at the byte offset
// its cell has in the Canvas; all zero outside the rows written.
extern unsigned char *CellColours;

// A new picture: no colours of its own, every row written before zero again.
void cell_colours_start();

// The table index for `colour` as a foreground (`foreground`) or background
// that the attribute gives as the VGA colour `attribute_colour`: 0 when that
// is exact, else an entry of the table (added when there is room, else the
// nearest entry).
unsigned char picture_colour_index(Rgb colour, int attribute_colour);

// Sets a cell's colour indices: `offset` is the cell's byte offset in the
// Canvas. Writes nothing while the picture has no colour of its own and the
// indices are 0, so pictures without such colours never touch the store.
void set_cell_colours(long long offset, unsigned char foreground, unsigned char background);

// Clears the indices of `rows` Canvas rows from `first_row`, as a clear of
// the page clears their cells.
void clear_cell_colours(int first_row, int rows);

// The colour a table index stands for (16 and up), or attribute colour
// `index` (0 to 15) in the picture's palette.
Rgb picture_table_colour(int index);
