#pragma once
// The browser loop: the panel on screen, answering keys until Esc.

void browse();
// Changes into the listed directory `name` (as found) and lists it. A
// directory that can be entered but not listed would leave an empty panel
// with no way back, so then the one we came from is listed again.
void enter_directory(const char *name);
