#pragma once
// The layouts' fast path: a run of bytes that are stored as characters one
// after the other, with no line break, tab or control sequence among them.
// Eight bytes at a time where none is a control byte (below 20h): every byte
// that stops a run is one, and other control bytes are rare in art.
#include <bit>
#include <cstdint>
#include <cstring>

#include "art/load_buffer.h"

static_assert(std::endian::native == std::endian::little, "cells are built as little-endian words");

namespace plain_run_detail {

constexpr uint64_t ones = 0x0101010101010101u;
constexpr uint64_t highs = 0x8080808080808080u;

constexpr uint64_t control_limit = ones * 0x20;

// True when any of the eight bytes is below 20h.
constexpr bool has_control_byte(uint64_t word)
{
    return ((word - control_limit) & ~word & highs) != 0;
}

// Four characters and their attribute as four cells.
constexpr uint64_t cells_of(uint32_t characters, unsigned char attribute)
{
    uint64_t c = characters;
    uint64_t spread = (c & 0xFF) | (c & 0xFF00) << 8 | (c & 0xFF0000) << 16 | (c & 0xFF000000) << 24;
    return spread | (0x0001000100010001u * attribute) << 8;
}

}  // namespace plain_run_detail

// Stores LoadBuffer bytes from `position` up to `run_end` (which lies within
// the row) as characters of `attribute` from byte `column` of `cells`, until a
// byte that `plain` marks false; it must mark every byte from 20h up true.
// Returns the position of that byte or run_end; `column` follows.
inline int store_plain_run(int position, int run_end, unsigned char *cells, int &column,
                    unsigned char attribute, const bool (&plain)[256])
{
    using namespace plain_run_detail;
    int at = column;
    while (position + 8 <= run_end) {
        uint64_t word;
        std::memcpy(&word, LoadBuffer + position, sizeof word);
        if (has_control_byte(word))
            break;
        uint64_t low = cells_of(static_cast<uint32_t>(word), attribute);
        uint64_t high = cells_of(static_cast<uint32_t>(word >> 32), attribute);
        std::memcpy(cells + at, &low, sizeof low);
        std::memcpy(cells + at + 8, &high, sizeof high);
        position += 8;
        at += 16;
    }
    while (position < run_end && plain[LoadBuffer[position]]) {
        cells[at] = LoadBuffer[position++];
        cells[at + 1] = attribute;
        at += 2;
    }
    column = at;
    return position;
}
