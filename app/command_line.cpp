#include "app/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "art/picture_width.h"
#include "art/usage_hint.h"
#include "viewer/key_help.h"

namespace {

constexpr int option_columns = 0x100;

const option long_options[] = {
    {"columns", required_argument, nullptr, option_columns},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// A leading ':' has getopt tell a missing value from an unknown option.
const char short_options[] = ":hV";
static_assert(picture_column_limit == 1024, "the help and the messages name the widest picture");

void print_help(const char *program)
{
    std::printf("usage: %s [--columns N] [FOLDER | FILE]\n"
                "\n"
                "Shows text-mode art full screen: ANSI art (.ans) and ASCII art in code\n"
                "page 437 (.asc .nfo .txt .cpp). Starts on the panel of FOLDER, or shows\n"
                "FILE and then the panel of its folder; FILE may be an archive (.zip and\n"
                "the like), whose members are then listed. Without either, the panel of\n"
                "the current folder.\n"
                "\n"
                "  --columns N     lay every picture out N columns wide (1 to 1024); by\n"
                "                  default as wide as its SAUCE record says, else 80\n"
                "  -h, --help      print this help and exit\n"
                "  -V, --version   print the version and exit\n",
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
        case 'V':
            std::printf("%s %s\n", program, QUINCE_VERSION);
            return 0;
        case option_columns:
            if (!parse_columns(optarg, asked_columns)) {
                print_usage_hint(program, "--columns takes 1 to 1024, not", optarg);
                return exit_usage;
            }
            break;
        case ':':
            print_usage_hint(program, "a value is needed after", argv[optind - 1]);
            return exit_usage;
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
