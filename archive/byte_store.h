#pragma once
// Bytes gathered in memory up to a ceiling the caller names: a member read
// from an archive, an archive inside an archive, a child's output.

struct ByteStore {
    unsigned char *bytes;    // null until something is stored
    long length;             // bytes in use, 0 to capacity
    long capacity;           // bytes allocated
};

// Room for `length` bytes in all; false when memory ran out (nothing changes).
bool reserve_bytes(ByteStore &store, long length);
// Appends `count` bytes; false when memory ran out (nothing is appended).
bool append_bytes(ByteStore &store, const void *bytes, long count);
// Gives the memory back; the store is empty again.
void release_bytes(ByteStore &store);
