// Every field is printed, empty or not, so that a script finds each name on
// every record; numbers in decimal, as stored.
#include "render/sauce_info.h"

#include "art/cp437.h"

namespace {

// A text field's code page 437 bytes as UTF-8: control codes become their
// glyphs, so no byte of the record reaches the output as a control.
void put_text_line(const char *name, const char *text, std::FILE *out)
{
    std::fputs(name, out);
    std::fputs(": ", out);
    for (const char *c = text; *c != 0; c++) {
        char utf8[4];
        int length = cp437_to_utf8(static_cast<unsigned char>(*c), utf8);
        std::fwrite(utf8, 1, static_cast<size_t>(length), out);
    }
    std::fputc('\n', out);
}

void put_number_line(const char *name, unsigned long value, std::FILE *out)
{
    std::fprintf(out, "%s: %lu\n", name, value);
}

}  // namespace

int write_sauce_info(const SauceRecord &record, std::FILE *out)
{
    put_text_line("title", record.title, out);
    put_text_line("author", record.author, out);
    put_text_line("group", record.group, out);
    put_text_line("date", record.date, out);
    put_number_line("size", record.file_size, out);
    put_number_line("data type", record.data_type, out);
    put_number_line("file type", record.file_type, out);
    const char *tinfo_names[4] = {"tinfo1", "tinfo2", "tinfo3", "tinfo4"};
    for (int i = 0; i < 4; i++)
        put_number_line(tinfo_names[i], record.tinfo[i], out);
    put_number_line("flags", record.flags, out);
    put_text_line("font", record.font, out);
    for (int i = 0; i < record.comment_lines; i++)
        put_text_line("comment", record.comments[i], out);
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : -1;
}

int write_width_info(const PictureWidth &width, std::FILE *out)
{
    // At 80 the output stays what scripts read before widths were known.
    if (width.columns == default_picture_columns)
        return 0;
    std::fprintf(out, "width: %d (%s)\n", width.columns, width_source_name(width.source));
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : -1;
}
