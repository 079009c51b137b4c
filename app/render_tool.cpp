// quince-render: lays one art file out with the viewer's own layouts and
// writes the Canvas to standard output, for scripts and tests.
//
//   quince-render [--dump | --png OUT.png | --play OUT.gif [--bps N]] [--text | --ansi] FILE
//
// With --png the picture is drawn as the VGA draws it and written as a PNG;
// with --play its playback at N bits per second becomes an animated GIF.
//
// Exit status 0, 1 when the file cannot be read or written out, 2 for usage.
#include <cstdio>
#include <cstring>

#include "app/gif_export.h"
#include "app/png_export.h"
#include "app/render_output.h"
#include "screen/font.h"
#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"
#include "viewer/playback_pace.h"

namespace {

constexpr int exit_file_error = 1;
constexpr int exit_usage = 2;
enum OutputMode { OutputColourText, OutputDump, OutputPng, OutputPlayback };
constexpr int bps_limit = 100000000;   // far above any modem; keeps the arithmetic small

struct Request {
    OutputMode mode;
    ArtKind kind;        // NotArt: decided by the name
    const char *file;    // null when none was given
    const char *image;   // the image to write with OutputPng or OutputPlayback
    int bits_per_second; // playback speed, or unlimited_speed
    bool speed_given;    // --bps was given
};

const char usage_line[] =
    "usage: quince-render [--dump | --png OUT.png | --play OUT.gif [--bps N]] [--text | --ansi] FILE\n";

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

// 0, or the exit status of a usage error (already reported).
int parse_arguments(int argc, char **argv, Request &request)
{
    request = {OutputColourText, NotArt, nullptr, nullptr, default_speed, false};
    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        if (request.file != nullptr) {
            report("one file at a time; extra argument: ", argument, "\n");
            return exit_usage;
        }
        if (std::strcmp(argument, "--dump") == 0) {
            request.mode = OutputDump;
        } else if (std::strcmp(argument, "--png") == 0 || std::strcmp(argument, "--play") == 0) {
            if (i + 1 == argc) {
                report("", argument, " needs the image's name; ");
                std::fputs(usage_line, stderr);
                return exit_usage;
            }
            request.mode = argument[3] == 'n' ? OutputPng : OutputPlayback;
            request.image = argv[++i];
        } else if (std::strcmp(argument, "--bps") == 0) {
            if (i + 1 == argc || !parse_speed(argv[i + 1], request.bits_per_second)) {
                std::fputs("quince-render: --bps needs a speed from 1 to 100000000 bits per second, or "
                           "\"unlimited\"\n",
                           stderr);
                return exit_usage;
            }
            request.speed_given = true;
            i++;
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
    if (request.speed_given && request.mode != OutputPlayback) {
        std::fputs("quince-render: --bps goes with --play; ", stderr);
        std::fputs(usage_line, stderr);
        return exit_usage;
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
    if (kind == NotArt) {
        report("", request.file,
               ": not an art name (.asc .txt .nfo .cpp .ans); give --text or --ansi\n");
        return exit_usage;
    }
    if (load_file(request.file) != 0) {
        report("cannot read ", request.file, " (missing, unreadable or not a regular file)\n");
        return exit_file_error;
    }
    if (kind == TextArt)
        layout_text();
    else
        layout_ansi();

    int written = 0;
    switch (request.mode) {
    case OutputColourText:
        written = write_colour_text(Canvas, canvas_rows, stdout);
        break;
    case OutputDump:
        written = write_canvas_dump(Canvas, canvas_rows, stdout);
        break;
    case OutputPng:
    case OutputPlayback:
        if (!load_font(console_font_path)) {
            report("cannot read the VGA font ", console_font_path, " (Debian package console-data)\n");
            return exit_file_error;
        }
        if (request.mode == OutputPng ? export_png(request.image, Canvas, canvas_rows) != 0
                                      : export_playback_gif(request.image, kind, load_length,
                                                            request.bits_per_second) < 0) {
            report("cannot write ", request.image, "\n");
            return exit_file_error;
        }
        break;
    }
    if (written != 0) {
        std::fputs("quince-render: cannot write the picture to standard output\n", stderr);
        return exit_file_error;
    }
    return 0;
}
