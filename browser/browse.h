#pragma once
// The browser loop: the panel on screen, answering keys until Esc or q.

// Runs the loop on the catalogue of the current directory. With
// `open_first`, the name of an art file there, that file is shown first,
// with the bar on its entry when it is listed; the name of an archive there
// is entered as a folder.
void browse(const char *open_first = nullptr);
