/*
 * Reads the SAUCE record from the last 128 bytes of a buffer. parse_sauce checks the "SAUCE00"
 * signature, then copies the text fields through copy_text and the numbers through the
 * little-endian readers. It then looks for a comment block right before the record, which moves
 * `start` back. sauce_asks_ice_colours reads only a record that has already been parsed.
 */
#include "art/sauce.h"

#include <cstring>

namespace {

// Offsets of the fields within the 128-byte record.
constexpr int title_at = 7;
constexpr int author_at = 42;
constexpr int group_at = 62;
constexpr int date_at = 82;
constexpr int file_size_at = 90;
constexpr int data_type_at = 94;
constexpr int file_type_at = 95;
constexpr int tinfo_at = 96;
constexpr int comment_count_at = 104;
constexpr int flags_at = 105;
constexpr int font_at = 106;

// `size` bytes of a text field into `to` (room for size + 1): up to the first
// NUL, trailing spaces dropped.
void copy_text(char *to, const unsigned char *from, int size)
{
    // A field holding "Art", spaces and then NULs gives "Art". A field of only spaces gives an
    // empty string.
    int length = 0;
    while (length < size && from[length] != 0)
        length++;
    while (length > 0 && from[length - 1] == ' ')
        length--;
    std::memcpy(to, from, static_cast<size_t>(length));
    to[length] = 0;
}

unsigned short little_16(const unsigned char *at)
{
    // The low byte comes first: bytes 50h 00h give 80.
    return static_cast<unsigned short>(at[0] | at[1] << 8);
}

unsigned int little_32(const unsigned char *at)
{
    return static_cast<unsigned int>(at[0]) | static_cast<unsigned int>(at[1]) << 8 |
           static_cast<unsigned int>(at[2]) << 16 | static_cast<unsigned int>(at[3]) << 24;
}

}  // namespace

bool parse_sauce(const unsigned char *bytes, int length, SauceRecord &record)
{
    // Zeroing first means a false return leaves the record zero and the comment fields empty.
    std::memset(&record, 0, sizeof record);
    if (length < sauce_record_bytes)
        return false;
    int record_at = length - sauce_record_bytes;
    const unsigned char *r = bytes + record_at;
    if (std::memcmp(r, "SAUCE00", 7) != 0)
        return false;

    copy_text(record.title, r + title_at, 35);
    copy_text(record.author, r + author_at, 20);
    copy_text(record.group, r + group_at, 20);
    copy_text(record.date, r + date_at, 8);
    record.file_size = little_32(r + file_size_at);
    record.data_type = r[data_type_at];
    record.file_type = r[file_type_at];
    for (int i = 0; i < 4; i++)
        record.tinfo[i] = little_16(r + tinfo_at + 2 * i);
    record.comment_count = r[comment_count_at];
    record.flags = r[flags_at];
    copy_text(record.font, r + font_at, 22);
    record.start = record_at;

    int lines = record.comment_count;
    // Two lines take 5 + 2 x 64 = 133 bytes. With the record at byte 1000, the block starts at
    // byte 867. Checking against record_at keeps the block inside the buffer.
    int block_bytes = sauce_comment_header_bytes + sauce_comment_line_bytes * lines;
    if (lines > 0 && block_bytes <= record_at &&
        std::memcmp(bytes + record_at - block_bytes, "COMNT", sauce_comment_header_bytes) == 0) {
        record.start = record_at - block_bytes;
        const unsigned char *line = bytes + record.start + sauce_comment_header_bytes;
        for (int i = 0; i < lines; i++, line += sauce_comment_line_bytes)
            copy_text(record.comments[i], line, sauce_comment_line_bytes);
        // When the count is set but "COMNT" is not there, comment_lines stays 0 and start stays at
        // the record.
        record.comment_lines = lines;
    }
    return true;
}

bool sauce_asks_ice_colours(const SauceRecord &record)
{
    return record.data_type == sauce_data_character && (record.flags & sauce_flag_non_blink) != 0;
}
