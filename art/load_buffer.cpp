#include "art/load_buffer.h"

#include "art/reserved_memory.h"

namespace {

// Where the reservation fails the program still runs, within the size it
// once had.
constexpr int fallback_load_bytes = 50016;

// The glyph marks of UTF-8 art live right behind the bytes they mark.
constexpr long long glyph_bit_bytes(long long load_bytes) { return load_bytes / 8 + 1; }

unsigned char fallback_load[fallback_load_bytes + glyph_bit_bytes(fallback_load_bytes)];
unsigned char *reserved_load = reserve_memory(load_limit_bytes + glyph_bit_bytes(load_limit_bytes));

int load_high_water;             // bytes of LoadBuffer that may not be zero

}  // namespace

unsigned char *LoadBuffer = reserved_load ? reserved_load : fallback_load;
int load_capacity = reserved_load ? load_limit_bytes : fallback_load_bytes;
int load_length;
unsigned char *load_glyph_bits;

unsigned char *load_glyph_bit_store()
{
    return LoadBuffer + load_capacity;
}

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
