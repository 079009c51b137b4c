#pragma once
// Before anything is shown: can a full screen be drawn on this terminal, and
// through which terminal description?

// Null when it can; otherwise what is wrong, as one line for the user. An
// unknown TERM is drawn as xterm-256color when it names an xterm-like
// terminal or COLORTERM is set (fallback_type), with a warning.
const char *terminal_problem();
// Once terminal_problem found none: null, or the line to print after the
// program has given the terminal back (the fallback taken).
const char *terminal_warning();
// The description to try when `type` has none here: xterm-256color for a
// name that starts with "xterm" or when `colour_term` (COLORTERM) is set and
// not empty; null otherwise.
const char *fallback_type(const char *type, const char *colour_term);
// The terminal description to draw with, once terminal_problem found none:
// TERM itself, or its direct-colour variant (xterm-256color: xterm-direct)
// when the terminal announces 24-bit colour in COLORTERM and that variant is
// installed.
const char *terminal_type();

// The name of the direct-colour variant of terminal type `type` ("-256color"
// replaced by, or else followed by, "-direct"); false if it does not fit in
// `capacity` bytes.
bool direct_variant(const char *type, char *out, int capacity);
