#pragma once
// Signals that end or suspend the program (Ctrl+C, SIGTERM, SIGHUP, crashes,
// Ctrl+Z) leave the terminal as the user had it: the handlers send bytes
// prepared in advance and set the terminal mode, nothing else. A fatal signal
// then takes its default course; after a suspension the program takes the
// terminal back and redraws when it next presents.

#include <termios.h>

// Takes Ctrl+Z and window changes for our own handlers before the terminal
// library starts, which then leaves both alone: it would ignore Ctrl+Z while
// it draws (dropping a Ctrl+Z pressed during a frame), and take on any size
// the terminal reports, however absurd.
void signals_claim();
// Bytes sent first whenever the terminal is given back (images to delete);
// `bytes` must stay valid. Before signals_prepare.
void signals_also_restore(const char *bytes);
// Prepares the restoring bytes from the terminal description in use and keeps
// `saved`, the terminal mode from before the program took over.
void signals_prepare(const termios &saved);
// The terminal changed size: prepares the restoring bytes for the new size.
void signals_resized();
// Installs the handlers, keeping the terminal mode now in effect as the
// program's; from now on a signal restores the terminal.
void signals_arm();
// The program gave the terminal back itself: handlers only re-raise.
void signals_disarm();
// True once after the program was stopped and continued: the screen must be
// drawn anew.
bool signals_take_resumed();
// Readable after a window change (or a continuation) until drained: a key
// read waits on it beside the terminal, so no change is missed by a wait
// that began just after it. -1 when no pipe could be made.
int signals_wake_descriptor();
// True once after the terminal changed size: the program takes the new size.
bool signals_take_resized();
