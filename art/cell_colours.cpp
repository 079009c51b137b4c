/*
 * Stores the colours of a picture that the 16 attribute colours cannot show. The store's address
 * space is reserved once. picture_colours is shared state: cell_colours_start resets it for each
 * new picture, picture_colour_index fills its table, and set_cell_colours writes indices and
 * extends rows_written. clear_cell_colours and the next cell_colours_start zero only what
 * rows_written covers. picture_table_colour turns an index back into a colour.
 */
#include "art/cell_colours.h"

#include <cstring>

#include "art/picture_look.h"
#include "art/reserved_memory.h"

namespace {

// The store is as large as the Canvas's ceiling; without the address space
// for it, cells keep their nearest VGA colours.
constexpr long long store_bytes = 2 * canvas_cell_limit;
// When this reservation fails, CellColours is null: every index then comes out 0 and no write
// happens.
unsigned char *reserved_store = reserve_memory(store_bytes);

// At most 3 × 255² = 195,075, well inside an int.
int squared_distance(Rgb a, Rgb b)
{
    int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

bool same(Rgb a, Rgb b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

PictureColours picture_colours = {16, {}, false, 0, 0};
unsigned char *CellColours = reserved_store;

void cell_colours_start()
{
    PictureColours &p = picture_colours;
    // Only the bytes this picture wrote are cleared, measured at the row width it had, since the
    // new picture's width may differ.
    if (p.bytes_written > 0 && CellColours != nullptr)
        clear_store(CellColours, true, 0, p.bytes_written);
    p.count = 16;
    p.in_use = false;
    p.rows_written = 0;
    p.bytes_written = 0;
}

unsigned char picture_colour_index(Rgb colour, int attribute_colour)
{
    PictureColours &p = picture_colours;
    // 0 means the attribute's own colour is exact; it is also the answer when there is no store.
    if (same(colour, picture_colour(attribute_colour)) || CellColours == nullptr)
        return 0;
    // An exact match already in the table is reused, so each colour takes one entry.
    for (int index = 16; index < p.count; index++)
        if (same(p.colour[index], colour))
            return static_cast<unsigned char>(index);
    if (p.count < picture_colour_limit) {
        p.colour[p.count] = colour;
        return static_cast<unsigned char>(p.count++);
    }
    // With the table full, the nearest entry from 16 on is chosen; on a tie the lower index stays.
    int best = 16;
    for (int index = 17; index < p.count; index++)
        if (squared_distance(p.colour[index], colour) < squared_distance(p.colour[best], colour))
            best = index;
    return static_cast<unsigned char>(best);
}

void set_cell_colours(long long offset, unsigned char foreground, unsigned char background)
{
    PictureColours &p = picture_colours;
    // This keeps pictures that have no colours of their own from ever touching the store.
    if (!p.in_use && foreground == 0 && background == 0)
        return;
    if (CellColours == nullptr || offset < 0 || offset + 2 > store_bytes)
        return;
    p.in_use = true;
    // The row comes from the current Canvas width. At 80 columns (160 bytes a row), offset 330 is
    // row 2, so rows_written becomes 3 and bytes_written 480.
    int row = static_cast<int>(offset / canvas_row_bytes);
    if (row >= p.rows_written) {
        p.rows_written = row + 1;
        p.bytes_written = static_cast<long long>(p.rows_written) * canvas_row_bytes;
    }
    CellColours[offset] = foreground;
    CellColours[offset + 1] = background;
}

void clear_cell_colours(int first_row, int rows)
{
    PictureColours &p = picture_colours;
    if (!p.in_use || first_row >= p.rows_written)
        return;
    // Rows past those written are all zero already, so the clear stops at rows_written.
    if (first_row + rows > p.rows_written)
        rows = p.rows_written - first_row;
    std::memset(CellColours + static_cast<long long>(first_row) * canvas_row_bytes, 0,
                static_cast<size_t>(rows) * canvas_row_bytes);
}

Rgb picture_table_colour(int index)
{
    // An index outside the table falls back to the attribute colour of its low four bits.
    return index >= 16 && index < picture_colours.count ? picture_colours.colour[index] : picture_colour(index & 15);
}
