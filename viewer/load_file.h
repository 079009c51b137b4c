#pragma once
// Reading an art file into LoadBuffer. Knows nothing of the screen, so the
// render tool links it without a host.

// Reads the first load_buffer_bytes bytes of the regular file `name` and sets
// load_length to the count actually read. Returns 0, or -1 when the name is
// not a regular file or cannot be opened or read; load_length is then 0.
int load_file(const char *name);

// Copies `length` bytes from `bytes` into LoadBuffer (an archive's member,
// read into memory), up to load_buffer_bytes, and sets load_length.
void load_memory(const unsigned char *bytes, long long length);
