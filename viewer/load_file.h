#pragma once
// Reading an art file into LoadBuffer. Knows nothing of the screen, so the
// render tool links it without a host.

// Why a file cannot be shown; FileFine (0) when it can.
enum FileProblem {
    FileFine = 0,
    FileGone = 1,         // no such file (any more)
    FileDenied = 2,       // no permission to open it
    FileNotRegular = 3,   // a directory, FIFO, device or socket
    FileUnreadable = 4,   // opened, but a read failed
    FileEmpty = 5,        // holds no byte: loads, but the viewer has nothing to show
};

// Reads the first load_buffer_bytes bytes of the regular file `name` and sets
// load_length to the count actually read. Returns FileFine, or the problem
// (never FileEmpty) when the name is not a regular file or cannot be opened
// or read; load_length is then 0.
int load_file(const char *name);

// Copies `length` bytes from `bytes` into LoadBuffer (an archive's member,
// read into memory), up to load_buffer_bytes, and sets load_length.
void load_memory(const unsigned char *bytes, long long length);
// The problem in a few plain words for the user ("permission denied").
const char *file_problem_words(int problem);
