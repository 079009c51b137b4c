#pragma once
// Before anything is shown: can a full screen be drawn on this terminal, and
// through which terminal description?

// Null when it can; otherwise what is wrong, as one line for the user.
const char *terminal_problem();
// The terminal description to draw with, once terminal_problem found none:
// TERM itself, or its direct-colour variant (xterm-256color: xterm-direct)
// when the terminal announces 24-bit colour in COLORTERM and that variant is
// installed.
const char *terminal_type();

// The name of the direct-colour variant of terminal type `type` ("-256color"
// replaced by, or else followed by, "-direct"); false if it does not fit in
// `capacity` bytes.
bool direct_variant(const char *type, char *out, int capacity);
