#pragma once
// The program's run from start-up to shut-down.

constexpr int start_directory_bytes = 255;   // path limit, terminator included
constexpr int credit_field_bytes = 20;   // characters of a credit line, zero after its text

// The directory current at start-up; empty when it could not be fetched.
extern char start_directory[start_directory_bytes];

// Start-up, browsing, shut-down; returns the exit status.
int run_program();
// Writes the four credit lines into the character bytes of the top-left cells.
void show_credits();
