#pragma once
// The one line every program of quince prints for a bad command line.
constexpr int exit_usage = 2;   // a bad option, too many or too few arguments, a bad path

// "PROGRAM: PROBLEM 'ARGUMENT'; try 'PROGRAM --help'" on standard error; the
// argument (null for none) printed as names are printed.
void print_usage_hint(const char *program, const char *problem, const char *argument);

// After getopt_long returned '?' (with opterr 0): the unknown option, named by
// its letter when it was a short one, else as typed, in the usage line.
// Returns exit_usage.
int report_unknown_option(const char *program, char *const *argv);
