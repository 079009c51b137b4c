#include "art/canvas.h"

#include <cstring>

#include "art/reserved_memory.h"

namespace {

// Where a reservation fails the program still runs, within the sizes it
// once had.
constexpr int fallback_load_bytes = 50016;
constexpr int fallback_canvas_rows = 3125;

// The glyph marks of UTF-8 art live right behind the bytes they mark.
constexpr long long glyph_bit_bytes(long long load_bytes) { return load_bytes / 8 + 1; }

unsigned char fallback_load[fallback_load_bytes + glyph_bit_bytes(fallback_load_bytes)];
unsigned char fallback_canvas[fallback_canvas_rows * canvas_row_bytes];

unsigned char *reserved_load = reserve_memory(load_limit_bytes + glyph_bit_bytes(load_limit_bytes));
unsigned char *reserved_canvas =
    reserve_memory(static_cast<long long>(canvas_row_limit) * canvas_row_bytes);

// Bytes `from` to `to` of a store back to zero, and their memory to the
// system where the store is a reservation.
void clear_store(unsigned char *store, bool reserved, long long from, long long to)
{
    if (reserved)
        hand_back_memory(store, from, to);
    else if (to > from)
        std::memset(store + from, 0, static_cast<size_t>(to - from));
}

int load_high_water;             // bytes of LoadBuffer that may not be zero

unsigned char blank_character;   // the cell of rows taken but not written
unsigned char blank_attribute;

void fill_rows(int first, int end)
{
    unsigned char *cells = Canvas + first * canvas_row_bytes;
    int bytes = (end - first) * canvas_row_bytes;
    if (blank_character == 0 && blank_attribute == 0) {
        std::memset(cells, 0, static_cast<size_t>(bytes));
        return;
    }
    for (int i = 0; i < bytes; i += 2) {
        cells[i] = blank_character;
        cells[i + 1] = blank_attribute;
    }
}

}  // namespace

unsigned char *LoadBuffer = reserved_load ? reserved_load : fallback_load;
int load_capacity = reserved_load ? load_limit_bytes : fallback_load_bytes;
int load_length;
unsigned char *load_glyph_bits;

unsigned char *load_glyph_bit_store()
{
    return LoadBuffer + load_capacity;
}

unsigned char *Canvas = reserved_canvas ? reserved_canvas : fallback_canvas;
int canvas_row_capacity = reserved_canvas ? canvas_row_limit : fallback_canvas_rows;
int canvas_rows;
int canvas_dirty_rows;

void load_buffer_filled(int length)
{
    load_length = length;
    bool reserved = reserved_load != nullptr;
    if (load_glyph_bits != nullptr) {
        clear_store(LoadBuffer, reserved, load_capacity, load_capacity + glyph_bit_bytes(load_high_water));
        load_glyph_bits = nullptr;
    }
    if (load_high_water > length)
        clear_store(LoadBuffer, reserved, length, load_high_water);
    load_high_water = length;
}

void canvas_start(unsigned char character, unsigned char attribute)
{
    blank_character = character;
    blank_attribute = attribute;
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
}

bool canvas_take_rows_to(int row)
{
    if (row < 0 || row >= canvas_row_capacity)
        return false;
    if (row < canvas_dirty_rows)
        return true;
    // Rows past the taken ones are zero already: a zero blank costs nothing.
    if (blank_character != 0 || blank_attribute != 0)
        fill_rows(canvas_dirty_rows, row + 1);
    canvas_dirty_rows = row + 1;
    return true;
}
