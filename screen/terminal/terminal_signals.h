#pragma once
// Signals that end the program (Ctrl+C, SIGTERM, SIGHUP, crashes) leave the
// terminal as the user had it: the handler sends bytes prepared in advance and
// restores the terminal mode, nothing else, then lets the signal take its
// default course.

#include <termios.h>

// Prepares the restoring bytes from the terminal description in use and keeps
// `saved`, the terminal mode from before the program took over.
void signals_prepare(const termios &saved);
// The terminal changed size: prepares the restoring bytes for the new size.
void signals_resized();
// Installs the handlers; from now on a fatal signal restores the terminal.
void signals_arm();
// The program gave the terminal back itself: handlers only re-raise.
void signals_disarm();
