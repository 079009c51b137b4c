#pragma once
// How every array of ours that grows with what it holds grows: by doubling,
// so n items cost n log n copies at worst, never past what its count type
// can index. Plain realloc: the arrays hold plain structs and bytes.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

// Makes room in `items` (`capacity` items allocated, null while 0) for at
// least `wanted` items: the capacity doubles, or becomes `wanted` when that
// is more, and is at least `minimum`, at most the largest `Count`. False when
// `wanted` is past that or memory ran out: `items` and `capacity` stay.
template <typename T, typename Count>
bool grow_array(T *&items, Count &capacity, long long wanted, long long minimum)
{
    if (wanted <= capacity)
        return true;
    constexpr long long largest = std::numeric_limits<Count>::max();
    if (wanted > largest)
        return false;
    long long room = 2LL * capacity > wanted ? 2LL * capacity : wanted;
    if (room < minimum)
        room = minimum;
    if (room > largest)
        room = largest;
    void *grown = std::realloc(items, sizeof(T) * static_cast<size_t>(room));
    if (grown == nullptr)
        return false;
    items = static_cast<T *>(grown);
    capacity = static_cast<Count>(room);
    return true;
}

// Appends `length` bytes of `piece` and a terminator to a store of zero-
// terminated texts (`used` of its bytes in use), grown by grow_array from
// `minimum`. The offset the text starts at, or -1 when memory ran out or the
// store would pass what a `Count` reaches.
template <typename Count>
Count append_text(char *&texts, Count &capacity, Count &used, const char *piece, long long length,
                  long long minimum)
{
    if (!grow_array(texts, capacity, used + length + 1, minimum))
        return -1;
    Count at = used;
    std::memcpy(texts + at, piece, static_cast<size_t>(length));
    texts[at + length] = 0;
    used = static_cast<Count>(used + length + 1);
    return at;
}
