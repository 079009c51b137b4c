#include "art/canvas.h"

#include <cstring>

#include "art/cell_colours.h"
#include "art/reserved_memory.h"

namespace {

// Where the reservation fails the program still runs, within the height it
// once had.
constexpr int fallback_canvas_rows = 3125;

unsigned char fallback_canvas[fallback_canvas_rows * canvas_row_bytes];
unsigned char *reserved_canvas =
    reserve_memory(static_cast<long long>(canvas_row_limit) * canvas_row_bytes);

unsigned char unwritten_character;   // the cell of rows taken but not written
unsigned char unwritten_attribute;

void fill_rows(int first, int end)
{
    unsigned char *cells = Canvas + first * canvas_row_bytes;
    int bytes = (end - first) * canvas_row_bytes;
    if (unwritten_character == 0 && unwritten_attribute == 0) {
        std::memset(cells, 0, static_cast<size_t>(bytes));
        return;
    }
    for (int i = 0; i < bytes; i += 2) {
        cells[i] = unwritten_character;
        cells[i + 1] = unwritten_attribute;
    }
}

}  // namespace

unsigned char *Canvas = reserved_canvas ? reserved_canvas : fallback_canvas;
int canvas_row_capacity = reserved_canvas ? canvas_row_limit : fallback_canvas_rows;
int canvas_rows;
int canvas_dirty_rows;

void canvas_start(unsigned char character, unsigned char attribute)
{
    unwritten_character = character;
    unwritten_attribute = attribute;
    // Rows up to canvas_kept_rows are cleared and kept, so that laying out
    // pictures of a usual height costs no system call and no page fault;
    // the memory of rows below them goes back.
    long long start = static_cast<long long>(canvas_start_rows) * canvas_row_bytes;
    long long kept = static_cast<long long>(canvas_kept_rows) * canvas_row_bytes;
    long long dirty = static_cast<long long>(canvas_dirty_rows) * canvas_row_bytes;
    if (dirty > start)
        std::memset(Canvas + start, 0, static_cast<size_t>((dirty < kept ? dirty : kept) - start));
    if (dirty > kept)
        clear_store(Canvas, reserved_canvas != nullptr, kept, dirty);
    fill_rows(0, canvas_start_rows);
    canvas_dirty_rows = canvas_start_rows;
    cell_colours_start();
}

bool canvas_take_rows_to(int row)
{
    if (row < 0 || row >= canvas_row_capacity)
        return false;
    if (row < canvas_dirty_rows)
        return true;
    // Rows past the taken ones are zero already: a zero blank costs nothing.
    if (unwritten_character != 0 || unwritten_attribute != 0)
        fill_rows(canvas_dirty_rows, row + 1);
    canvas_dirty_rows = row + 1;
    return true;
}
