#pragma once
// The command line of quince and quince-vga: [FOLDER | FILE], --columns N, the font
// options (art/font_list.h), --pixels=MODE (the terminal's pixel mode, handed on as
// QUINCE_PIXELS), --help, --version.

// The arguments that are not options; null when none was given.
struct CommandLine {
    const char *path;
};

// Reads the options with getopt_long. -1 when the program is to run, with
// `line` filled and asked_columns set by --columns; otherwise the exit status, after the help or the version on
// standard output, or one line on standard error. `program` names the
// program in what is printed.
int parse_command_line(int argc, char **argv, const char *program, CommandLine *line);
