// quince-render: lays one art file out with the viewer's own layouts and
// writes the Canvas to standard output, for scripts and tests.
//
//   quince-render [--dump | --png OUT.png | --play OUT.gif [--bps N]] [--text | --ansi]
//                 [--ice | --blink] [--columns N] [--font NAME] [--8px | --9px] [--aspect] FILE
//   quince-render --info FILE
//   quince-render --png-dir OUTDIR [--jobs N] [--force] [--ice | --blink] PATH...
//
// With --png the picture is drawn as the VGA draws it and written as a PNG;
// --png-dir does that for every art file under the paths, on every core;
// with --play the file's playback at --bps N bits per second becomes an
// animated GIF.
// Attribute bit 7 means bright backgrounds where the file's SAUCE record asks
// for them, blink otherwise; --ice and --blink choose. Images are drawn in
// the font the record names, with its letter spacing; --font, --8px and
// --9px choose, and --aspect stretches them as a 4:3 CRT showed them.
// --list-fonts names the fonts. --info prints the
// SAUCE record instead of the picture (nothing for a file without one).
// The file is prepared as the viewer prepares it (art end, SAUCE record,
// UTF-8, a text name with ANSI content laid out as ANSI); --text and --ansi
// choose the layout whatever the name and content say. The picture is as wide
// as its SAUCE record says (character art), 80 columns without one, or as
// --columns N says.
//
// Exit status 0, 1 when the file cannot be read or written out, 2 for usage.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/error_words.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/picture_width.h"
#include "art/playback_feed.h"
#include "art/playback_pace.h"
#include "art/prepared_art.h"
#include "art/font_list.h"
#include "art/picture_font.h"
#include "art/printable.h"
#include "art/usage_hint.h"
#include "pixels/font.h"
#include "render/art_picture.h"
#include "render/batch_export.h"
#include "render/colour_dump.h"
#include "render/gif_export.h"
#include "render/png_export.h"
#include "render/render_output.h"
#include "render/replace_file.h"
#include "render/sauce_info.h"

namespace {

constexpr int exit_file_error = 1;
const char program[] = "quince-render";
enum OutputMode { OutputColourText, OutputDump, OutputRgbDump, OutputPng, OutputInfo, OutputPlayback };
constexpr int bps_limit = 100000000;   // far above any modem; keeps the arithmetic small
static_assert(picture_column_limit == 1024, "the help and the messages name the widest picture");

struct Request {
    OutputMode mode;
    ArtKind kind;        // NotArt: decided by the name
    const char *file;    // null when none was given
    const char *image;   // the image to write with OutputPng or OutputPlayback
    int bit_seven;       // BitSevenChoice
    BatchRequest batch;  // with --png-dir: output_folder set
    int bits_per_second; // playback speed, or unlimited_speed
    bool speed_given;    // --bps was given
};

// The long options beyond --help and --version: each is a row of the table
// and a case in parse_arguments.
enum OptionId {
    OptionDump = 0x100, OptionDumpRgb, OptionPng, OptionPlay, OptionBps, OptionText, OptionAnsi, OptionInfo, OptionIce, OptionBlink,
    OptionPngDir, OptionJobs, OptionForce, OptionFont, Option8px, Option9px, OptionAspect, OptionListFonts, OptionColumns
};

struct RenderOption {
    option getopt;          // as getopt_long takes it; `val` an OptionId or a letter
    const char *value;      // the value's name in the help, null when it takes none
    const char *help;
};

const RenderOption render_options[] = {
    {{"dump", no_argument, nullptr, OptionDump}, nullptr,
     "write the raw rows, 2 x width bytes each (character, attribute)"},
    {{"dump-rgb", no_argument, nullptr, OptionDumpRgb}, nullptr,
     "write the rows as 8 bytes a cell: character, attribute, foreground and background red, green, blue as drawn"},
    {{"png", required_argument, nullptr, OptionPng}, "OUT.png",
     "write the picture as the VGA draws it, as a PNG"},
    {{"play", required_argument, nullptr, OptionPlay}, "OUT.gif",
     "write the playback as an animated GIF, an image each 2/100 s it changes"},
    {{"bps", required_argument, nullptr, OptionBps}, "N",
     "playback speed: 1 to 100000000 bits per second, or unlimited (28800)"},
    {{"columns", required_argument, nullptr, OptionColumns}, "N",
     "lay out N columns wide (1 to 1024), whatever the SAUCE record says"},
    {{"text", no_argument, nullptr, OptionText}, nullptr, "lay out as plain text whatever the name"},
    {{"ansi", no_argument, nullptr, OptionAnsi}, nullptr, "lay out as ANSI art whatever the name"},
    {{"ice", no_argument, nullptr, OptionIce}, nullptr,
     "attribute bit 7 as a bright background, whatever the SAUCE record says"},
    {{"blink", no_argument, nullptr, OptionBlink}, nullptr,
     "attribute bit 7 as blink, whatever the SAUCE record says"},
    {{"font", required_argument, nullptr, OptionFont}, "NAME",
     "draw images in this font (its SAUCE name), whatever the record says"},
    {{"8px", no_argument, nullptr, Option8px}, nullptr, "letters 8 pixels wide, whatever the record says"},
    {{"9px", no_argument, nullptr, Option9px}, nullptr,
     "letters 9 pixels wide, line-drawing continued into the ninth"},
    {{"aspect", no_argument, nullptr, OptionAspect}, nullptr,
     "stretch images as a 4:3 CRT showed them (each pixel 1.35 as tall)"},
    {{"list-fonts", no_argument, nullptr, OptionListFonts}, nullptr,
     "name the fonts known and the files they come from, and exit"},
    {{"info", no_argument, nullptr, OptionInfo}, nullptr,
     "print the SAUCE record as name: value lines instead (nothing without one)"},
    {{"png-dir", required_argument, nullptr, OptionPngDir}, "OUTDIR",
     "every art file under the PATHs (folders, archives) to OUTDIR/PATH.png"},
    {{"jobs", required_argument, nullptr, OptionJobs}, "N", "with --png-dir: N workers (default: one a core)"},
    {{"force", no_argument, nullptr, OptionForce}, nullptr,
     "with --png-dir: convert also where the PNG is up to date"},
    {{"help", no_argument, nullptr, 'h'}, nullptr, "print this help and exit"},
    {{"version", no_argument, nullptr, 'V'}, nullptr, "print the version and exit"},
};
constexpr int option_count = sizeof render_options / sizeof render_options[0];
// A leading ':' has getopt tell a missing value from an unknown option.
const char short_options[] = ":hV";

void print_help()
{
    std::printf("usage: %s [OPTION]... FILE\n"
                "       %s --png-dir OUTDIR [--jobs N] [--force] PATH...\n"
                "\n"
                "Lays FILE out as quince shows it and writes the picture to standard output\n"
                "in 24-bit colour, one line per row. The kind of art comes from the name\n"
                "(.ans: ANSI; .asc .nfo .diz .txt .cpp: plain text, or ANSI when its SAUCE\n"
                "record or its colour sequences say so; .xb XBin, .bin BinaryText, .adf\n"
                "ArtWorx, .idf iCE Draw, .tnd TundraDraw, .pcb PCBoard, .avt Avatar).\n"
                "With --png-dir, every art file\n"
                "under the PATHs, in folders and archives, becomes a PNG.\n"
                "\n",
                program, program);
    for (const RenderOption &entry : render_options) {
        char name[40];
        std::snprintf(name, sizeof name, "--%s%s%s", entry.getopt.name, entry.value ? " " : "",
                      entry.value ? entry.value : "");
        std::printf("  %-16s %s\n", name, entry.help);
    }
    std::printf("\nExit status: 0; 1 when FILE or the image cannot be read or written (with\n"
                "--png-dir: when any file failed); 2 for a bad command line. The manual tells\n"
                "more: man %s\n",
                program);
}

void report(const char *before, const char *name, const char *after)
{
    std::fprintf(stderr, "%s: %s", program, before);
    print_printable(stderr, name);
    std::fputs(after, stderr);
}

// The reason a write failed, as the C library gave it in errno (cleared by
// the caller before the attempt); when it gave none, a plain word.
const char *write_failure_words(int error_number)
{
    return error_number != 0 ? error_words(error_number) : "write error";
}

// A speed in bits per second: digits for 1 to bps_limit, or "unlimited".
bool parse_speed(const char *text, int &speed)
{
    if (std::strcmp(text, "unlimited") == 0) {
        speed = unlimited_speed;
        return true;
    }
    long long value = 0;
    for (const char *c = text; *c; c++) {
        if (*c < '0' || *c > '9' || value > bps_limit)
            return false;
        value = value * 10 + (*c - '0');
    }
    if (text[0] == 0 || value < 1 || value > bps_limit)
        return false;
    speed = static_cast<int>(value);
    return true;
}

// -1 to go on, or the exit status (help, version, or a usage error reported).
int parse_arguments(int argc, char **argv, Request &request)
{
    request = {OutputColourText, NotArt, nullptr, nullptr, BitSevenAsRecorded, {nullptr, nullptr, 0, 0, false, BitSevenAsRecorded},
               default_speed, false};
    option long_options[option_count + 1] = {};
    for (int i = 0; i < option_count; i++)
        long_options[i] = render_options[i].getopt;
    opterr = 0;   // our own one line instead of getopt's
    for (;;) {
        int id = getopt_long(argc, argv, short_options, long_options, nullptr);
        if (id == -1)
            break;
        switch (id) {
        case OptionDump:
            request.mode = OutputDump;
            break;
        case OptionDumpRgb:
            request.mode = OutputRgbDump;
            break;
        case OptionPng:
        case OptionPlay:
            request.mode = id == OptionPng ? OutputPng : OutputPlayback;
            request.image = optarg;
            break;
        case OptionBps:
            if (!parse_speed(optarg, request.bits_per_second)) {
                print_usage_hint(program, "--bps takes 1 to 100000000 or unlimited, not", optarg);
                return exit_usage;
            }
            request.speed_given = true;
            break;
        case OptionText:
            request.kind = TextArt;
            break;
        case OptionAnsi:
            request.kind = AnsiArt;
            break;
        case OptionInfo:
            request.mode = OutputInfo;
            break;
        case OptionIce:
            request.bit_seven = BitSevenIce;
            break;
        case OptionBlink:
            request.bit_seven = BitSevenBlink;
            break;
        case OptionPngDir:
            request.batch.output_folder = optarg;
            break;
        case OptionJobs: {
            char *end = nullptr;
            long jobs = std::strtol(optarg, &end, 10);
            if (*end != 0 || jobs < 1 || jobs > 256) {
                print_usage_hint(program, "--jobs takes 1 to 256, not", optarg);
                return exit_usage;
            }
            request.batch.jobs = static_cast<int>(jobs);
            break;
        }
        case OptionForce:
            request.batch.force = true;
            break;
        case OptionColumns:
            if (!parse_columns(optarg, asked_columns)) {
                print_usage_hint(program, "--columns takes 1 to 1024, not", optarg);
                return exit_usage;
            }
            break;
        case OptionFont:
            if (!request_font_named(program, optarg))
                return exit_usage;
            break;
        case Option8px:
        case Option9px:
            font_request.letter_width = id == Option8px ? 8 : 9;
            break;
        case OptionAspect:
            font_request.aspect = true;
            break;
        case OptionListFonts:
            write_font_list(stdout);
            return 0;
        case 'h':
            print_help();
            return 0;
        case 'V':
            std::printf("%s %s\n", program, QUINCE_VERSION);
            return 0;
        case ':':
            print_usage_hint(program, "a value is needed after", argv[optind - 1]);
            return exit_usage;
        default:
            return report_unknown_option(program, argv);
        }
    }
    if (request.speed_given && request.mode != OutputPlayback) {
        print_usage_hint(program, "--bps goes with --play", nullptr);
        return exit_usage;
    }
    if (optind == argc) {
        print_usage_hint(program, "no file given", nullptr);
        return exit_usage;
    }
    if (request.batch.output_folder != nullptr) {
        request.batch.paths = argv + optind;
        request.batch.path_count = argc - optind;
        return -1;
    }
    if (argc - optind > 1) {
        print_usage_hint(program, "one file at a time, not also", argv[optind + 1]);
        return exit_usage;
    }
    request.file = argv[optind];
    return -1;
}

// The kind by the last part of the path, as the panel would list it.
ArtKind kind_from_name(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return art_kind_of_name(slash ? slash + 1 : path);
}

}  // namespace

int main(int argc, char **argv)
{
    Request request;
    int status = parse_arguments(argc, argv, request);
    if (status >= 0)
        return status;
    if (request.batch.output_folder != nullptr) {
        request.batch.bit_seven = request.bit_seven;
        return run_batch_export(request.batch);
    }
    // Only a regular file is replaced, before anything is read; through a
    // symbolic link, the file it names.
    static char image_target[4096];
    const char *image_name = request.image;
    if (request.mode == OutputPng || request.mode == OutputPlayback) {
        if (const char *why = output_refusal(request.image, image_target, sizeof image_target)) {
            report("", request.image, ": ");
            std::fprintf(stderr, "%s: nothing written\n", why);
            return exit_file_error;
        }
        request.image = image_target;
    }
    ArtKind kind = request.kind != NotArt ? request.kind : kind_from_name(request.file);
    // Any file may carry a record, whatever its name.
    if ((kind == NotArt || kind == RipArt) && request.mode == OutputInfo)
        kind = TextArt;
    if (kind == NotArt) {
        report("", request.file,
               ": not an art name (.asc .txt .nfo .diz .cpp .ans .xb .bin .adf .idf .tnd .pcb .avt);"
               " give --text or --ansi\n");
        return exit_usage;
    }
    if (kind == RipArt && request.mode != OutputInfo) {
        report("", request.file, ": ");
        std::fprintf(stderr, "%s\n", rip_notice);
        return exit_file_error;
    }
    if (int problem = load_file(request.file)) {
        report("cannot read ", request.file, ": ");
        std::fprintf(stderr, "%s\n", file_problem_words(problem));
        return exit_file_error;
    }
    // As the viewer lays it out: the same art, the same layout.
    prepare_art(kind, request.kind != NotArt);
    if (request.mode == OutputInfo) {
        // No record gives no fields on standard output (but a width given by
        // --columns); the user is told why.
        if (!prepared_art.has_sauce)
            report("", request.file, ": no SAUCE record\n");
        errno = 0;
        if ((prepared_art.has_sauce && write_sauce_info(prepared_art.sauce, stdout) != 0) ||
            write_width_info(prepared_art.width, stdout) != 0) {
            std::fprintf(stderr, "%s: cannot write the record to standard output: %s\n", program,
                         write_failure_words(errno));
            return exit_file_error;
        }
        return 0;
    }
    layout_prepared_art();
    bool blink_enabled = blink_enabled_for(request.bit_seven);

    int written = 0;
    errno = 0;
    switch (request.mode) {
    case OutputColourText:
        written = write_colour_text(Canvas, canvas_columns, canvas_rows, blink_enabled, stdout);
        break;
    case OutputDump:
        written = write_canvas_dump(Canvas, canvas_columns, canvas_rows, stdout);
        break;
    case OutputRgbDump:
        written = write_colour_dump(canvas_rows, blink_enabled, stdout);
        break;
    case OutputPng:
    case OutputPlayback: {
        if (!load_font(console_font_path)) {
            report("cannot read the VGA font ", console_font_path, " (Debian package console-data)\n");
            return exit_file_error;
        }
        bool missing = false;
        const Font &font = font_for_picture(missing);
        if (missing) {
            char name[32];
            font_face_name(prepared_art.font.face, name, sizeof name);
            report("cannot read the font ", name, "; drawn in IBM VGA (--list-fonts tells its files)\n");
        }
        errno = 0;
        int result = request.mode == OutputPng
                         ? export_png(request.image, Canvas, canvas_columns, canvas_rows, font, blink_enabled)
                         : export_playback_gif(request.image, prepared_art.layout,
                                               feed_length(prepared_art.layout, load_length), prepared_art.width.columns,
                                               font, prepared_art.ice_colours, blink_enabled,
                                               request.bits_per_second);
        if (result == gif_too_large) {
            report("", image_name, "");
            std::fprintf(stderr, ": the animation would pass %ld MiB at this speed; nothing written (a higher --bps "
                                 "gives fewer images)\n",
                         gif_byte_ceiling / (1024 * 1024));
            return exit_file_error;
        }
        if (result < 0) {
            int why = errno;
            report("cannot write ", image_name, ": ");
            std::fprintf(stderr, "%s\n", write_failure_words(why));
            return exit_file_error;
        }
        break;
    }
    case OutputInfo:
        break;
    }
    if (written != 0) {
        std::fprintf(stderr, "%s: cannot write the picture to standard output: %s\n", program,
                     write_failure_words(errno));
        return exit_file_error;
    }
    return 0;
}
