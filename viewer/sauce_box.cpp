// The box is built as a list of lines first, then sized to the longest, so a
// short record gives a small box and the picture stays in sight around it.
#include "viewer/sauce_box.h"

#include <cstdio>
#include <cstring>

#include "screen/screen.h"

namespace {

// The panel's colours: dark grey frame, light green heading, white labels.
constexpr unsigned char border_attribute = 0x08;
constexpr unsigned char heading_attribute = 0x0A;
constexpr unsigned char label_attribute = 0x0F;
constexpr unsigned char text_attribute = 0x07;

// Single-line box drawing characters of code page 437.
constexpr unsigned char top_left = 0xDA, top_right = 0xBF, bottom_left = 0xC0,
                        bottom_right = 0xD9, horizontal = 0xC4, vertical = 0xB3;

const char box_title[] = " SAUCE ";
const char box_footer[] = " any key closes this box ";
const char no_record[] = "This file has no SAUCE record.";

constexpr int label_width = 8;                   // "Author" and two blank cells
constexpr int most_lines = screen_rows - 4;      // inside the frame, a blank row above and below
constexpr int line_bytes = screen_columns;       // longer text is cut at the box's edge
constexpr int field_lines = 5;                   // title, author, group, date, size

struct BoxLine {
    const char *label;            // shown before the text; null for none
    char text[line_bytes + 1];    // code page 437 bytes, NUL-terminated
};

struct BoxLines {
    BoxLine lines[most_lines];
    int count;                    // 0 to most_lines
};

BoxLines box;

int length_of(const char *text)
{
    return static_cast<int>(std::strlen(text));
}

void add_line(const char *label, const char *text)
{
    if (box.count == most_lines)
        return;
    BoxLine &line = box.lines[box.count++];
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

void build_lines(const SauceRecord *record)
{
    box.count = 0;
    if (record == nullptr) {
        add_line(nullptr, no_record);
        return;
    }
    add_line("Title", record->title);
    add_line("Author", record->author);
    add_line("Group", record->group);
    add_date(record->date);
    add_size(*record);
    if (record->comment_lines == 0)
        return;
    add_line(nullptr, "");
    // What does not fit is counted on the last line instead.
    int room = most_lines - box.count;
    int shown = record->comment_lines <= room ? record->comment_lines : room - 1;
    for (int i = 0; i < shown; i++)
        add_line(nullptr, record->comments[i]);
    if (shown < record->comment_lines) {
        char more[line_bytes + 1];
        std::snprintf(more, sizeof more, "(%d more comment lines)", record->comment_lines - shown);
        add_line(nullptr, more);
    }
}

struct Frame {
    int top;      // screen row of the top edge
    int left;     // screen column of the left edge
    int width;    // cells, edges included, at most 80
    int height;   // rows, edges included, at most 25
};

// Every cell goes through here: nothing is written outside the box or the screen.
void put(const Frame &frame, int row, int column, unsigned char character, unsigned char attribute)
{
    if (row < 0 || row >= frame.height || column < 0 || column >= frame.width)
        return;
    unsigned char *cell = video_memory + (frame.top + row) * row_bytes + (frame.left + column) * 2;
    cell[0] = character;
    cell[1] = attribute;
}

void put_text(const Frame &frame, int row, int column, const char *text, unsigned char attribute)
{
    // The last column inside the frame is the rightmost a text may reach.
    for (int i = 0; text[i] != 0 && column + i < frame.width - 1; i++)
        put(frame, row, column + i, static_cast<unsigned char>(text[i]), attribute);
}

void draw_frame(const Frame &frame)
{
    for (int row = 0; row < frame.height; row++) {
        bool top = row == 0;
        bool bottom = row == frame.height - 1;
        for (int column = 0; column < frame.width; column++) {
            unsigned char character = top || bottom ? horizontal : ' ';
            if (column == 0)
                character = top ? top_left : bottom ? bottom_left : vertical;
            if (column == frame.width - 1)
                character = top ? top_right : bottom ? bottom_right : vertical;
            bool edge = top || bottom || column == 0 || column == frame.width - 1;
            put(frame, row, column, character, edge ? border_attribute : text_attribute);
        }
    }
    put_text(frame, 0, (frame.width - length_of(box_title)) / 2, box_title, heading_attribute);
    put_text(frame, frame.height - 1, (frame.width - length_of(box_footer)) / 2, box_footer,
             border_attribute);
}

int larger(int a, int b) { return a > b ? a : b; }

}  // namespace

void draw_sauce_box(const SauceRecord *record)
{
    build_lines(record);
    int content = length_of(box_footer);
    for (int i = 0; i < box.count; i++) {
        const BoxLine &line = box.lines[i];
        content = larger(content, (line.label ? label_width : 0) + length_of(line.text));
    }
    // The frame and one blank cell inside it on either side.
    int width = content + 4 < screen_columns ? content + 4 : screen_columns;
    int height = box.count + 4;
    // Centred in the rows the host shows, so a short terminal sees it whole
    // where it can.
    int shown = shown_rows();
    Frame frame = {height < shown ? (shown - height) / 2 : 0, (screen_columns - width) / 2, width,
                   height};
    draw_frame(frame);
    for (int i = 0; i < box.count; i++) {
        const BoxLine &line = box.lines[i];
        int column = 2;
        if (line.label != nullptr) {
            put_text(frame, 2 + i, column, line.label, label_attribute);
            column += label_width;
        }
        put_text(frame, 2 + i, column, line.text, text_attribute);
    }
}

void show_sauce_box(const SauceRecord *record)
{
    draw_sauce_box(record);
    read_key();
}
