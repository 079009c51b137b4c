// libFuzzer entry point: any bytes read for a SAUCE record, as every file
// (and every member of a pack) is. The record's texts must end inside their
// fields, its comments inside what it announced, its start inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "art/sauce.h"

namespace {

SauceRecord record;

void check_text(const char *text, size_t capacity)
{
    size_t length = strnlen(text, capacity);
    if (length == capacity || (length > 0 && text[length - 1] == ' '))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int length = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
    if (!parse_sauce(data, length, record)) {
        for (size_t i = 0; i < sizeof record.title; i++)
            if (record.title[i] != 0)
                __builtin_trap();
        return 0;
    }
    if (length < sauce_record_bytes || record.start < 0 || record.start > length - sauce_record_bytes ||
        record.comment_lines < 0 || record.comment_lines > record.comment_count ||
        (record.comment_lines > 0 &&
         record.start != length - sauce_record_bytes - sauce_comment_header_bytes -
                             record.comment_lines * sauce_comment_line_bytes))
        __builtin_trap();
    check_text(record.title, sizeof record.title);
    check_text(record.author, sizeof record.author);
    check_text(record.group, sizeof record.group);
    check_text(record.date, sizeof record.date);
    check_text(record.font, sizeof record.font);
    for (int line = 0; line < record.comment_lines; line++)
        if (strnlen(record.comments[line], sizeof record.comments[line]) == sizeof record.comments[line])
            __builtin_trap();
    sauce_asks_ice_colours(record);
    return 0;
}
