// quince-render: lays one art file out with the viewer's own layouts and
// writes the Canvas to standard output, for scripts and tests.
//
//   quince-render [--dump | --png OUT.png] [--text | --ansi] FILE
//   quince-render --png-dir OUTDIR [--jobs N] [--force] PATH...
//
// With --png the picture is drawn as the VGA draws it and written as a PNG;
// --png-dir does that for every art file under the paths, on every core.
//
// Exit status 0, 1 when the file cannot be read or written out, 2 for usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/batch_export.h"
#include "app/lay_out.h"
#include "app/png_export.h"
#include "app/render_output.h"
#include "screen/font.h"
#include "viewer/art_kind.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"
#include "viewer/load_file.h"

namespace {

constexpr int exit_file_error = 1;
constexpr int exit_usage = 2;
enum OutputMode { OutputColourText, OutputDump, OutputPng };

struct Request {
    OutputMode mode;
    ArtKind kind;        // NotArt: decided by the name
    const char *file;    // null when none was given
    const char *png;     // the image to write with OutputPng
    BatchRequest batch;  // with --png-dir: output_folder set
};

const char usage_line[] = "usage: quince-render [--dump | --png OUT.png] [--text | --ansi] FILE,"
                          " or --png-dir OUTDIR [--jobs N] [--force] PATH...\n";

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
    request = {OutputColourText, NotArt, nullptr, nullptr, {nullptr, nullptr, 0, 0, false}};
    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        if (request.batch.output_folder != nullptr && request.file != nullptr) {
            // Every path after the first one goes with it.
            request.batch.path_count++;
            continue;
        }
        if (std::strcmp(argument, "--png-dir") == 0 || std::strcmp(argument, "--jobs") == 0) {
            if (i + 1 == argc) {
                report("a value is needed after ", argument, "; ");
                std::fputs(usage_line, stderr);
                return exit_usage;
            }
            if (argument[2] == 'p') {
                request.batch.output_folder = argv[++i];
            } else {
                char *end = nullptr;
                long jobs = std::strtol(argv[++i], &end, 10);
                if (*end != 0 || jobs < 1 || jobs > 256) {
                    report("--jobs takes 1 to 256, not ", argv[i], "\n");
                    return exit_usage;
                }
                request.batch.jobs = static_cast<int>(jobs);
            }
            continue;
        }
        if (std::strcmp(argument, "--force") == 0) {
            request.batch.force = true;
            continue;
        }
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
            request.batch.paths = argv + i;
            request.batch.path_count = 1;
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
    if (request.batch.output_folder != nullptr)
        return run_batch_export(request.batch);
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
    lay_out(kind);

    int written = 0;
    switch (request.mode) {
    case OutputColourText:
        written = write_colour_text(Canvas, canvas_rows, stdout);
        break;
    case OutputDump:
        written = write_canvas_dump(Canvas, canvas_rows, stdout);
        break;
    case OutputPng:
        if (!load_font(console_font_path)) {
            report("cannot read the VGA font ", console_font_path, " (Debian package console-data)\n");
            return exit_file_error;
        }
        if (export_png(request.png, Canvas, canvas_rows) != 0) {
            report("cannot write ", request.png, "\n");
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
