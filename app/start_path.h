#pragma once
// Where a run starts when the command line names a path: in that folder, or
// in the folder of that art file with the file shown first.

constexpr int start_path_bytes = 4096;   // a Linux path and its terminator
constexpr int start_file_bytes = 256;    // a Linux name and its terminator

// The name of the art file to show (or archive to enter) first, as it stands in its folder; empty
// when the path named a folder or no path was given.
extern char start_file[start_file_bytes];

// Enters the folder `path` names, or the folder of the art file or archive
// it names (which then goes into start_file), before the screen is touched. Null when
// done; otherwise why not, in a few words, with the current directory as it
// was.
const char *enter_start_path(const char *path);
