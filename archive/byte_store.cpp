#include "archive/byte_store.h"

#include <cstdlib>
#include <cstring>

bool reserve_bytes(ByteStore &store, long length)
{
    if (length <= store.capacity)
        return true;
    long capacity = store.capacity * 2 > length ? store.capacity * 2 : length;
    if (capacity < 65536)
        capacity = 65536;
    void *grown = std::realloc(store.bytes, static_cast<size_t>(capacity));
    if (grown == nullptr)
        return false;
    store.bytes = static_cast<unsigned char *>(grown);
    store.capacity = capacity;
    return true;
}

bool append_bytes(ByteStore &store, const void *bytes, long count)
{
    if (!reserve_bytes(store, store.length + count))
        return false;
    std::memcpy(store.bytes + store.length, bytes, static_cast<size_t>(count));
    store.length += count;
    return true;
}

void release_bytes(ByteStore &store)
{
    std::free(store.bytes);
    store = {nullptr, 0, 0};
}
