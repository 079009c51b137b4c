#pragma once
// The catalogue of the current directory: the art files and directories the
// panel lists, in order.

// Rebuilds the catalogue from the current directory: 0 when the directory
// yielded any entry, -1 when it yielded none.
int scan_directory();
