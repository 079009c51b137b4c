#include "app/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/usage_hint.h"
#include "browser/slideshow.h"
#include "viewer/key_help.h"

namespace {

enum LongOnly { OptionSlideLimit = 0x100 };

const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"slide-limit", required_argument, nullptr, OptionSlideLimit},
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
                "  --slide-limit SECONDS  a slideshow plays a file this long at most,\n"
                "                         then shows its last screen (default %d; 0: at once)\n"
                "  -h, --help             print this help and exit\n"
                "  -V, --version          print the version and exit\n",
                program, default_slide_limit_seconds);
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
    std::printf("\nThe manual tells more: man quince (in a build tree not installed:\n"
                "man -l app/man/quince.1)\n");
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
        case 'V':
            std::printf("%s %s\n", program, QUINCE_VERSION);
            return 0;
        case OptionSlideLimit: {
            char *end = nullptr;
            long seconds = std::strtol(optarg, &end, 10);
            if (optarg[0] < '0' || optarg[0] > '9' || *end != 0 || seconds > longest_slide_limit_seconds) {
                print_usage_hint(program, "--slide-limit takes 0 to 86400 seconds, not", optarg);
                return exit_usage;
            }
            slide_limit_seconds = static_cast<int>(seconds);
            break;
        }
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
