/*
 * Prints a bad command line's one-line complaint to standard error, quoting any offending argument
 * through print_printable, and turns getopt's unknown-option state into that line and the usage
 * exit code.
 */
#include "art/usage_hint.h"

#include <getopt.h>

#include <cstdio>

#include "art/printable.h"

void print_usage_hint(const char *program, const char *problem, const char *argument)
{
    std::fprintf(stderr, "%s: %s", program, problem);
    if (argument != nullptr) {
        std::fputs(" '", stderr);
        print_printable(stderr, argument);
        std::fputc('\'', stderr);
    }
    std::fprintf(stderr, "; try '%s --help'\n", program);
}

int report_unknown_option(const char *program, char *const *argv)
{
    // A long option is just behind where getopt now stands.
    char short_option[3] = {'-', static_cast<char>(optopt), 0};
    // getopt_long sets optopt to 0 for an unknown long option, so zero picks the typed word;
    // otherwise the letter prints as "-x".
    print_usage_hint(program, "unknown option", optopt != 0 ? short_option : argv[optind - 1]);
    return exit_usage;
}
