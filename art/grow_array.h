#pragma once
// How every array of ours that grows with what it holds grows: by doubling,
// so n items cost n log n copies at worst, never past what its count type
// can index. Plain realloc: the arrays hold plain structs and bytes.
#include <cstddef>
#include <cstdlib>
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
