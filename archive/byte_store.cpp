#include "archive/byte_store.h"

#include <cstdlib>
#include <cstring>

#include "art/grow_array.h"

bool reserve_bytes(ByteStore &store, long length)
{
    return grow_array(store.bytes, store.capacity, length, 65536);
}

bool append_bytes(ByteStore &store, const void *bytes, long count)
{
    // Nothing to add, maybe to a store with no memory yet: memcpy must not see its null.
    if (count == 0)
        return true;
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
