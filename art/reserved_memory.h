#pragma once
// Address space reserved once for a store that has a ceiling but whose real
// use follows the input: the system gives memory to a page only when it is
// first written, and takes it back when handed back.

// Reserves `bytes` of zero bytes, or returns null when the address space is
// short. Nothing is committed until written.
unsigned char *reserve_memory(long long bytes);

// Hands back bytes `from` to `to` of a store from reserve_memory: they read
// as zero afterwards, and the whole pages among them cost no memory until
// written again.
void hand_back_memory(unsigned char *store, long long from, long long to);

// Bytes `from` to `to` of a store back to zero: handed back where the store
// came from reserve_memory (`reserved`), cleared where it is a fallback array.
void clear_store(unsigned char *store, bool reserved, long long from, long long to);
