#include "art/canvas.h"

#include <cstring>

#include "art/cell_colours.h"
#include "art/reserved_memory.h"

namespace {

// Where the reservation fails the program still runs, within the 3,125 rows
// of 80 columns it once had.
constexpr int fallback_canvas_bytes = 500000;

unsigned char fallback_canvas[fallback_canvas_bytes];
unsigned char *reserved_canvas = reserve_memory(2 * canvas_cell_limit);

unsigned char unwritten_character;   // the cell of rows taken but not written
unsigned char unwritten_attribute;

void fill_rows(int first, int end)
{
    unsigned char *cells = Canvas + static_cast<long long>(first) * canvas_row_bytes;
    long long bytes = static_cast<long long>(end - first) * canvas_row_bytes;
    if (unwritten_character == 0 && unwritten_attribute == 0) {
        std::memset(cells, 0, static_cast<size_t>(bytes));
        return;
    }
    for (long long i = 0; i < bytes; i += 2) {
        cells[i] = unwritten_character;
        cells[i + 1] = unwritten_attribute;
    }
}

int row_capacity(int columns)
{
    long long cells = reserved_canvas ? canvas_cell_limit : fallback_canvas_bytes / 2;
    long long rows = cells / columns;
    return rows < canvas_row_limit ? static_cast<int>(rows) : canvas_row_limit;
}

}  // namespace

unsigned char *Canvas = reserved_canvas ? reserved_canvas : fallback_canvas;
int canvas_columns = default_picture_columns;
int canvas_row_bytes = 2 * default_picture_columns;
int canvas_row_capacity = row_capacity(default_picture_columns);
int canvas_rows;
int canvas_dirty_rows;

void canvas_start(unsigned char character, unsigned char attribute, int columns)
{
    if (columns < 1 || columns > picture_column_limit)
        columns = default_picture_columns;
    // What the picture before took, at its own width.
    long long dirty = static_cast<long long>(canvas_dirty_rows) * canvas_row_bytes;
    canvas_columns = columns;
    canvas_row_bytes = 2 * columns;
    canvas_row_capacity = row_capacity(columns);
    unwritten_character = character;
    unwritten_attribute = attribute;
    // Bytes up to canvas_kept_bytes are cleared and kept, so that laying out
    // pictures of a usual size costs no system call and no page fault; the
    // memory of bytes past them goes back. (The start rows, at most 26 of
    // picture_column_limit cells, lie well within the kept bytes.)
    long long start = static_cast<long long>(canvas_start_rows) * canvas_row_bytes;
    if (dirty > start)
        std::memset(Canvas + start, 0,
                    static_cast<size_t>((dirty < canvas_kept_bytes ? dirty : canvas_kept_bytes) - start));
    if (dirty > canvas_kept_bytes)
        clear_store(Canvas, reserved_canvas != nullptr, canvas_kept_bytes, dirty);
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
