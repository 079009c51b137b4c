#pragma once
// Reading art into LoadBuffer: from a file by name, from bytes already in
// memory, or from any reader (an archive's member). Knows nothing of the
// screen, so the render tool links it without a host. Each load replaces the
// one before; prepare_art then finds the art in what was read.

// Why a file cannot be shown; FileFine (0) when it can.
enum FileProblem {
    FileFine = 0,
    FileGone = 1,         // no such file (any more)
    FileDenied = 2,       // no permission to open it
    FileNotRegular = 3,   // a directory, FIFO, device or socket
    FileUnreadable = 4,   // opened, but a read failed
    FileEmpty = 5,        // holds no byte: loads, but the viewer has nothing to show
};

// Reads the regular file `name` whole, up to load_capacity bytes (a longer
// one is read that far and prepared_art.cut is set), and sets load_length to
// the count actually read. Nothing else is ever opened: a name that is not a
// regular file, or that turns into another file between the check and the
// open, is refused. Returns FileFine, or the problem (never FileEmpty) when
// the name is refused or cannot be opened or read; load_length is then 0.
int load_file(const char *name);

// The problem in a few plain words for the user ("permission denied").
const char *file_problem_words(int problem);

// Copies `length` bytes from `bytes` into LoadBuffer, up to load_capacity
// (prepared_art.cut says when more were given).
void load_memory(const unsigned char *bytes, long long length);

// Fills LoadBuffer from `read_part`, which writes up to `room` bytes into
// `into` and returns how many (0 at the end, below 0 on an error), until the
// end or load_capacity; one byte more is asked for to tell whether the
// source was cut. Returns FileFine, or FileUnreadable on an error
// (load_length is then 0).
int load_stream(long (*read_part)(void *source, unsigned char *into, long room), void *source);
