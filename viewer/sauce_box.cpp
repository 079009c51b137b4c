// The box is built as a list of lines first, then sized to the longest, so a
// short record gives a small box and the picture stays in sight around it.
#include "viewer/sauce_box.h"

#include <cstdio>
#include <cstring>

#include "art/picture_font.h"
#include "screen/screen.h"
#include "viewer/text_box.h"

namespace {

const char box_title[] = " SAUCE ";
const char no_record[] = "This file has no SAUCE record.";

constexpr int label_width = 8;                   // "Author" and two blank cells
constexpr int most_lines = screen_rows - 4;      // inside the frame, a blank row above and below
constexpr int line_bytes = screen_columns;       // longer text is cut at the box's edge

struct BoxLine {
    const char *label;            // shown before the text; null for none
    char text[line_bytes + 1];    // code page 437 bytes, NUL-terminated
};

struct BoxLines {
    BoxLine lines[most_lines];
    int count;                    // 0 to most_lines
};

BoxLines sauce_lines;

int length_of(const char *text)
{
    return static_cast<int>(std::strlen(text));
}

void add_line(const char *label, const char *text)
{
    if (sauce_lines.count == most_lines)
        return;
    BoxLine &line = sauce_lines.lines[sauce_lines.count++];
    line.label = label;
    std::snprintf(line.text, sizeof line.text, "%s", text);
}

// CCYYMMDD as 1996-07-04; anything else as it was written.
void add_date(const char *date)
{
    bool digits = length_of(date) == 8;
    for (int i = 0; digits && i < 8; i++)
        digits = date[i] >= '0' && date[i] <= '9';
    char shown[16];
    if (digits)
        std::snprintf(shown, sizeof shown, "%.4s-%.2s-%.2s", date, date + 4, date + 6);
    else
        std::snprintf(shown, sizeof shown, "%s", date);
    add_line("Date", shown);
}

// The recorded byte count with thousands separators, and the picture's
// columns and lines where character art records them.
void add_size(const SauceRecord &record)
{
    char digits[16];
    int count = std::snprintf(digits, sizeof digits, "%u", record.file_size);
    char shown[line_bytes + 1];
    int at = 0;
    for (int i = 0; i < count; i++) {
        if (i > 0 && (count - i) % 3 == 0)
            shown[at++] = ',';
        shown[at++] = digits[i];
    }
    std::snprintf(shown + at, sizeof shown - static_cast<size_t>(at), " bytes");
    // File types of character art whose TInfo1 and 2 count cells: ASCII,
    // ANSI, ANSiMation, PCBoard, Avatar, TundraDraw (RIP counts pixels).
    bool counts_cells = record.data_type == sauce_data_character &&
                        (record.file_type <= 2 || record.file_type == 4 || record.file_type == 5 ||
                         record.file_type == 8);
    if (counts_cells && record.tinfo[0] > 0 && record.tinfo[1] > 0) {
        at = length_of(shown);
        std::snprintf(shown + at, sizeof shown - static_cast<size_t>(at), ", %u columns, %u lines",
                      static_cast<unsigned>(record.tinfo[0]), static_cast<unsigned>(record.tinfo[1]));
    }
    add_line("Size", shown);
}

// The width the picture is laid out at, and what set it.
void add_width(const PictureWidth &width)
{
    char shown[line_bytes + 1];
    const char *source = width.source == WidthAsked       ? "as --columns asks"
                         : width.source == WidthFromSauce ? "as the record asks"
                         : width.source == WidthFromFile  ? "as the file gives"
                                                          : "the usual";
    std::snprintf(shown, sizeof shown, "%d, %s", width.columns, source);
    add_line("Columns", shown);
}

// The font the picture is drawn in, its letter spacing and aspect, and
// whether the record asked for them or a name we do not know fell back.
void add_font_lines(const PictureFont &font)
{
    char name[32];
    font_face_name(font.face, name, sizeof name);
    char shown[line_bytes + 1];
    if (font.name_unknown)
        std::snprintf(shown, sizeof shown, "%s (\"%s\" unknown)", name, font.unknown_name);
    else
        std::snprintf(shown, sizeof shown, "%s", name);
    add_line("Font", shown);
    static const char *const spacing_words[] = {"legacy", "8 pixels", "9 pixels", "invalid"};
    std::snprintf(shown, sizeof shown, "%d pixels (record: %s)", font.letter_width, spacing_words[font.spacing_bits & 3]);
    add_line("Width", shown);
    static const char *const aspect_words[] = {"legacy", "stretch", "square", "invalid"};
    std::snprintf(shown, sizeof shown, "%s (record: %s)", font.stretched ? "4:3 stretched" : "square pixels",
                  aspect_words[font.aspect_bits & 3]);
    add_line("Aspect", shown);
}

void build_lines(const SauceRecord *record, const PictureWidth *width)
{
    sauce_lines.count = 0;
    if (record == nullptr) {
        add_line(nullptr, no_record);
        if (width != nullptr)
            add_width(*width);
        return;
    }
    add_line("Title", record->title);
    add_line("Author", record->author);
    add_line("Group", record->group);
    add_date(record->date);
    add_size(*record);
    if (sauce_describes_font(*record))
        add_font_lines(picture_font_for(record, font_request));
    if (width != nullptr)
        add_width(*width);
    if (record->comment_lines == 0)
        return;
    add_line(nullptr, "");
    // What does not fit is counted on the last line instead.
    int room = most_lines - sauce_lines.count;
    int shown = record->comment_lines <= room ? record->comment_lines : room - 1;
    for (int i = 0; i < shown; i++)
        add_line(nullptr, record->comments[i]);
    if (shown < record->comment_lines) {
        char more[line_bytes + 1];
        std::snprintf(more, sizeof more, "(%d more comment lines)", record->comment_lines - shown);
        add_line(nullptr, more);
    }
}

int larger(int a, int b) { return a > b ? a : b; }

}  // namespace

void draw_sauce_box(const SauceRecord *record, const PictureWidth *width)
{
    build_lines(record, width);
    int content = 0;
    for (int i = 0; i < sauce_lines.count; i++) {
        const BoxLine &line = sauce_lines.lines[i];
        content = larger(content, (line.label ? label_width : 0) + length_of(line.text));
    }
    // A blank row inside the frame above and below the lines.
    TextBox box = centred_box(box_width_for(content), sauce_lines.count + 4);
    draw_box_frame(box, box_title);
    for (int i = 0; i < sauce_lines.count; i++) {
        const BoxLine &line = sauce_lines.lines[i];
        int column = 2;
        if (line.label != nullptr) {
            put_box_text(box, 2 + i, column, line.label, box_label_attribute);
            column += label_width;
        }
        put_box_text(box, 2 + i, column, line.text, box_text_attribute);
    }
}

void show_sauce_box(const SauceRecord *record, const PictureWidth *width)
{
    draw_sauce_box(record, width);
    read_key();
}
