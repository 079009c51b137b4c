#include "app/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/usage_hint.h"
#include "viewer/key_help.h"

namespace {

const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"pixels", required_argument, nullptr, 'p'},
    {nullptr, 0, nullptr, 0},
};
const char short_options[] = "hV";

void print_help(const char *program)
{
    std::printf("usage: %s [FOLDER | FILE]\n"
                "\n"
                "Shows text-mode art full screen: ANSI art (.ans) and ASCII art in code\n"
                "page 437 (.asc .nfo .txt .cpp). Starts on the panel of FOLDER, or shows\n"
                "FILE and then the panel of its folder; FILE may be an archive (.zip and\n"
                "the like), whose members are then listed. Without either, the panel of\n"
                "the current folder.\n"
                "\n"
                "  -h, --help      print this help and exit\n"
                "  -V, --version   print the version and exit\n"
                "  --pixels=MODE   in a terminal: auto (ask the terminal), kitty, sixel or\n"
                "                  off (text cells); QUINCE_PIXELS says the same\n",
                program);
    int keys_width = 0;
    for (int i = 0; i < help_line_count; i++) {
        int length = static_cast<int>(std::strlen(help_lines[i].keys));
        keys_width = length > keys_width ? length : keys_width;
    }
    for (int section = 0; section < help_section_count; section++) {
        std::printf("\n%s:\n", help_sections[section].heading);
        for (int i = 0; i < help_line_count; i++)
            if (help_lines[i].section == section)
                std::printf("  %-*s  %s\n", keys_width, help_lines[i].keys, help_lines[i].action);
    }
    std::printf("\nThe manual tells more: man quince\n");
}

}  // namespace

int parse_command_line(int argc, char **argv, const char *program, CommandLine *line)
{
    line->path = nullptr;
    opterr = 0;   // our own one line instead of getopt's
    optind = 1;
    for (;;) {
        int option = getopt_long(argc, argv, short_options, long_options, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'h':
            print_help(program);
            return 0;
        case 'p':
            // The terminal host reads the choice where it reads the environment.
            if (std::strcmp(optarg, "auto") != 0 && std::strcmp(optarg, "kitty") != 0
                && std::strcmp(optarg, "sixel") != 0 && std::strcmp(optarg, "off") != 0) {
                print_usage_hint(program, "--pixels takes auto, kitty, sixel or off, not", optarg);
                return exit_usage;
            }
            setenv("QUINCE_PIXELS", optarg, 1);
            break;
        case 'V':
            std::printf("%s %s\n", program, QUINCE_VERSION);
            return 0;
        default:
            return report_unknown_option(program, argv);
        }
    }
    if (argc - optind > 1) {
        print_usage_hint(program, "one folder or file at a time, not also", argv[optind + 1]);
        return exit_usage;
    }
    if (optind < argc)
        line->path = argv[optind];
    return -1;
}
