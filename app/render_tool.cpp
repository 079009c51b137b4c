// quince-render: lays one art file out with the viewer's own layouts and
// writes the Canvas to standard output, for scripts and tests.
//
//   quince-render [--dump | --png OUT.png] [--text | --ansi] [--ice | --blink] FILE
//   quince-render --info FILE
//
// With --png the picture is drawn as the VGA draws it and written as a PNG.
// Attribute bit 7 means bright backgrounds where the file's SAUCE record asks
// for them, blink otherwise; --ice and --blink choose. --info prints the
// SAUCE record instead of the picture (nothing for a file without one).
// The file is prepared as the viewer prepares it (art end, SAUCE record,
// UTF-8, a text name with ANSI content laid out as ANSI); --text and --ansi
// choose the layout whatever the name and content say.
//
// Exit status 0, 1 when the file cannot be read or written out, 2 for usage.
#include <cstdio>
#include <cstring>

#include "app/png_export.h"
#include "app/render_output.h"
#include "app/sauce_info.h"
#include "screen/font.h"
#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/load_file.h"
#include "viewer/prepared_art.h"

namespace {

constexpr int exit_file_error = 1;
constexpr int exit_usage = 2;
enum OutputMode { OutputColourText, OutputDump, OutputPng, OutputInfo };
enum BitSevenChoice { BitSevenAsRecorded, BitSevenIce, BitSevenBlink };

struct Request {
    OutputMode mode;
    ArtKind kind;        // NotArt: decided by the name
    const char *file;    // null when none was given
    const char *png;     // the image to write with OutputPng
    int bit_seven;       // BitSevenChoice
};

const char usage_line[] =
    "usage: quince-render [--dump | --png OUT.png | --info] [--text | --ansi] [--ice | --blink] FILE\n";

// File names reach the terminal too: printable ASCII only.
void print_name(const char *name)
{
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(name); *c; c++)
        std::fputc(*c >= 0x20 && *c < 0x7F ? *c : '?', stderr);
}

void report(const char *before, const char *name, const char *after)
{
    std::fputs("quince-render: ", stderr);
    std::fputs(before, stderr);
    print_name(name);
    std::fputs(after, stderr);
}

// 0, or the exit status of a usage error (already reported).
int parse_arguments(int argc, char **argv, Request &request)
{
    request = {OutputColourText, NotArt, nullptr, nullptr, BitSevenAsRecorded};
    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        if (request.file != nullptr) {
            report("one file at a time; extra argument: ", argument, "\n");
            return exit_usage;
        }
        if (std::strcmp(argument, "--dump") == 0) {
            request.mode = OutputDump;
        } else if (std::strcmp(argument, "--png") == 0) {
            if (i + 1 == argc) {
                std::fputs("quince-render: --png needs the image's name; ", stderr);
                std::fputs(usage_line, stderr);
                return exit_usage;
            }
            request.mode = OutputPng;
            request.png = argv[++i];
        } else if (std::strcmp(argument, "--info") == 0) {
            request.mode = OutputInfo;
        } else if (std::strcmp(argument, "--ice") == 0) {
            request.bit_seven = BitSevenIce;
        } else if (std::strcmp(argument, "--blink") == 0) {
            request.bit_seven = BitSevenBlink;
        } else if (std::strcmp(argument, "--text") == 0) {
            request.kind = TextArt;
        } else if (std::strcmp(argument, "--ansi") == 0) {
            request.kind = AnsiArt;
        } else if (argument[0] == '-' && argument[1] != 0) {
            report("unknown option ", argument, "; ");
            std::fputs(usage_line, stderr);
            return exit_usage;
        } else {
            request.file = argument;
        }
    }
    if (request.file == nullptr) {
        std::fputs("quince-render: no file given; ", stderr);
        std::fputs(usage_line, stderr);
        return exit_usage;
    }
    return 0;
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
    if (int status = parse_arguments(argc, argv, request))
        return status;
    ArtKind kind = request.kind != NotArt ? request.kind : kind_from_name(request.file);
    // Any file may carry a record, whatever its name.
    if (kind == NotArt && request.mode == OutputInfo)
        kind = TextArt;
    if (kind == NotArt) {
        report("", request.file,
               ": not an art name (.asc .txt .nfo .cpp .ans); give --text or --ansi\n");
        return exit_usage;
    }
    if (load_file(request.file) != 0) {
        report("cannot read ", request.file, " (missing, unreadable or not a regular file)\n");
        return exit_file_error;
    }
    // As the viewer lays it out: the same art, the same layout.
    prepare_art(kind, request.kind != NotArt);
    if (request.mode == OutputInfo) {
        if (prepared_art.has_sauce && write_sauce_info(prepared_art.sauce, stdout) != 0) {
            std::fputs("quince-render: cannot write the record to standard output\n", stderr);
            return exit_file_error;
        }
        return 0;
    }
    layout_prepared_art();
    bool blink_enabled = request.bit_seven == BitSevenAsRecorded ? !prepared_art.ice_colours
                                                                 : request.bit_seven == BitSevenBlink;

    int written = 0;
    switch (request.mode) {
    case OutputColourText:
        written = write_colour_text(Canvas, canvas_rows, blink_enabled, stdout);
        break;
    case OutputDump:
        written = write_canvas_dump(Canvas, canvas_rows, stdout);
        break;
    case OutputPng:
        if (!load_font(console_font_path)) {
            report("cannot read the VGA font ", console_font_path, " (Debian package console-data)\n");
            return exit_file_error;
        }
        if (export_png(request.png, Canvas, canvas_rows, blink_enabled) != 0) {
            report("cannot write ", request.png, "\n");
            return exit_file_error;
        }
        break;
    case OutputInfo:
        break;
    }
    if (written != 0) {
        std::fputs("quince-render: cannot write the picture to standard output\n", stderr);
        return exit_file_error;
    }
    return 0;
}
