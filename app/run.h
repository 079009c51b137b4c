#pragma once
// The program's run from start-up to shut-down.

constexpr int start_directory_bytes = 255;   // path limit, terminator included
constexpr int credit_field_bytes = 20;   // characters of a credit line, zero after its text

// The directory current at start-up; empty when it could not be fetched.
extern char start_directory[start_directory_bytes];

// Fetches the directory current now into start_directory: before a path on
// the command line is entered, since the run ends where it was started.
void remember_start_directory();
// Start-up, browsing, shut-down; returns the exit status. With `open_first`,
// the name of an art file in the current directory, that file is shown
// before the panel.
int run_program(const char *open_first = nullptr);
// Writes the four credit lines into the character bytes of the top-left cells.
void show_credits();
