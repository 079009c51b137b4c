#pragma once
// The one line every program of quince prints for a bad command line.
constexpr int exit_usage = 2;   // a bad option, too many or too few arguments, a bad path

// "PROGRAM: PROBLEM 'ARGUMENT'; try 'PROGRAM --help'" on standard error; the
// argument (null for none) printed as names are printed.
void print_usage_hint(const char *program, const char *problem, const char *argument);
