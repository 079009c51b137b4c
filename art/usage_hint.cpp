#include "art/usage_hint.h"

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
