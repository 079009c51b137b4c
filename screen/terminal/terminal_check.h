#pragma once
// Before anything is shown: can a full screen be drawn on this terminal?

// Null when it can; otherwise what is wrong, as one line for the user.
const char *terminal_problem();
