/*
 * Parses the options of quince and quince-vga with getopt_long and applies each one as it is read:
 * font and letter choices go into font_request, the width into asked_columns, the slide limit into
 * slide_limit_seconds, and the pixel mode into the environment. --help, --version and --list-fonts
 * print and return 0 at once, so any options after them go unread. Each bad value is reported in
 * one line by print_usage_hint and returns exit_usage. A return of -1 means the run goes on, with
 * at most one path kept.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/font_list.h"
#include "art/picture_font.h"
#include "art/picture_width.h"
#include "art/usage_hint.h"
#include "browser/slideshow.h"
#include "viewer/key_help.h"

namespace {

// Long-only options start at 0x100, above any character a short option returns, so the switch can
// tell the two apart.
enum LongOption { OptionFont = 0x100, Option8px, Option9px, OptionAspect, OptionListFonts, OptionSlideLimit, OptionColumns };

const option long_options[] = {
    {"columns", required_argument, nullptr, OptionColumns},
    {"font", required_argument, nullptr, OptionFont},
    {"8px", no_argument, nullptr, Option8px},
    {"9px", no_argument, nullptr, Option9px},
    {"aspect", no_argument, nullptr, OptionAspect},
    {"list-fonts", no_argument, nullptr, OptionListFonts},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"pixels", required_argument, nullptr, 'p'},
    {"slide-limit", required_argument, nullptr, OptionSlideLimit},
    {nullptr, 0, nullptr, 0},
};
// A leading ':' has getopt tell a missing value from an unknown option.
const char short_options[] = ":hV";
// Breaks the build if the widest picture changes while the help and the --columns message still
// say 1 to 1024.
static_assert(picture_column_limit == 1024, "the help and the messages name the widest picture");

// quince shows characters, not pixels: letter spacing and aspect are the
// window's.
bool draws_pixels(const char *program)
{
    // Any program name other than "quince" counts as one that draws pixels.
    return std::strcmp(program, "quince") != 0;
}

void print_help(const char *program)
{
    std::printf("usage: %s [--columns N] [FOLDER | FILE]\n"
                "\n"
                "Shows text-mode art full screen: ANSI art (.ans), ASCII art in code\n"
                "page 437 (.asc .nfo .txt .cpp) and the scene's other formats: XBin (.xb),\n"
                "BinaryText (.bin), ArtWorx (.adf), iCE Draw (.idf), TundraDraw (.tnd),\n"
                "PCBoard (.pcb) and Avatar (.avt). Starts on the panel of FOLDER, or shows\n"
                "FILE and then the panel of its folder; FILE may be an archive (.zip and\n"
                "the like), whose members are then listed. Without either, the panel of\n"
                "the current folder.\n"
                "\n"
                "  --columns N     lay every picture out N columns wide (1 to 1024); by\n"
                "                  default as wide as its SAUCE record says, else 80\n"
                "  --font NAME     show pictures in this font (its SAUCE name, such as\n"
                "                  \"IBM VGA50\" or \"Amiga Topaz 1+\"), whatever their record says\n"
                "  --slide-limit SECONDS\n"
                "                  a slideshow plays a file this long at most, then shows its\n"
                "                  last screen (default %d; 0: at once)\n",
                program, default_slide_limit_seconds);
    // The pixel options listed depend on the program: --pixels for the terminal one, the letter
    // width and aspect options for the one that draws pixels.
    if (!draws_pixels(program))
        std::printf("  --pixels=MODE   in a terminal: auto (ask the terminal), kitty, sixel or\n"
                    "                  off (text cells); QUINCE_PIXELS says the same\n");
    else
        std::printf("  --8px           letters 8 pixels wide, whatever the record says\n"
                    "  --9px           letters 9 pixels wide, line-drawing continued into the ninth\n"
                    "  --aspect        stretch pictures as a 4:3 CRT showed them\n");
    std::printf("  --list-fonts    name the fonts known and the files they come from\n"
                "  -h, --help      print this help and exit\n"
                "  -V, --version   print the version and exit\n");
    // The keys column is as wide as the longest key text, so every action starts in one column;
    // with keys of 3 and 10 characters, both are padded to 10.
    int keys_width = 0;
    for (int i = 0; i < help_line_count; i++) {
        int length = static_cast<int>(std::strlen(help_lines[i].keys));
        keys_width = length > keys_width ? length : keys_width;
    }
    // Sections print in table order, each heading followed by its lines in the order help_lines
    // holds them; a section with no lines still prints its heading.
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
    // Starts the scan at argv[1].
    optind = 1;
    for (;;) {
        int option = getopt_long(argc, argv, short_options, long_options, nullptr);
        // -1 means every option has been read; getopt_long by default moves the operands after the
        // options, so optind points at the first operand.
        if (option == -1)
            break;
        switch (option) {
        case OptionFont:
            // A font that cannot be had ends the parse with exit_usage.
            if (!request_font_named(program, optarg))
                return exit_usage;
            break;
        case Option8px:
        case Option9px:
        case OptionAspect:
            if (!draws_pixels(program)) {
                // These options take no value, so argv[optind - 1] is the option just read.
                print_usage_hint(program, "draws no pixels; that is for quince-vga:", argv[optind - 1]);
                return exit_usage;
            }
            if (option == OptionAspect)
                font_request.aspect = true;
            else
                font_request.letter_width = option == Option8px ? 8 : 9;
            break;
        case OptionListFonts:
            write_font_list(stdout);
            return 0;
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
            // An overwrite flag of 1 lets the command line win over a QUINCE_PIXELS that is
            // already set.
            setenv("QUINCE_PIXELS", optarg, 1);
            break;
        case 'V':
            std::printf("%s %s\n", program, QUINCE_VERSION);
            return 0;
        case OptionColumns:
            // A false return from parse_columns refuses the value with the range the help gives.
            if (!parse_columns(optarg, asked_columns)) {
                print_usage_hint(program, "--columns takes 1 to 1024, not", optarg);
                return exit_usage;
            }
            break;
        // Reached for an option that lacks its value, because of the leading ':' in short_options;
        // argv[optind - 1] is that option.
        case ':':
            print_usage_hint(program, "a value is needed after", argv[optind - 1]);
            return exit_usage;
        case OptionSlideLimit: {
            char *end = nullptr;
            long seconds = std::strtol(optarg, &end, 10);
            // The first character must be a digit, which refuses "", "-5", "+5" and leading
            // spaces. *end must be the terminator, which refuses "90s". A value that strtol clamps
            // on overflow exceeds the limit and is refused too.
            if (optarg[0] < '0' || optarg[0] > '9' || *end != 0 || seconds > longest_slide_limit_seconds) {
                print_usage_hint(program, "--slide-limit takes 0 to 86400 seconds, not", optarg);
                return exit_usage;
            }
            slide_limit_seconds = static_cast<int>(seconds);
            break;
        }
        default:
            // An unknown option; report_unknown_option gives the status to exit with.
            return report_unknown_option(program, argv);
        }
    }
    // More than one operand was given; argv[optind + 1] is the second one, which the message
    // names.
    if (argc - optind > 1) {
        print_usage_hint(program, "one folder or file at a time, not also", argv[optind + 1]);
        return exit_usage;
    }
    // With no operand, path stays null as set at the start.
    if (optind < argc)
        line->path = argv[optind];
    return -1;
}
