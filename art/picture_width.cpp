#include "art/picture_width.h"

int asked_columns;

namespace {

// File types of character data that are laid out as text: ASCII, ANSI and
// ANSImation. The other types (RIP, PCBoard, Avatar, HTML, source,
// TundraDraw) describe their width otherwise or not at all.
bool width_from_tinfo1(const SauceRecord &record)
{
    return record.data_type == sauce_data_character && record.file_type <= sauce_file_ansimation &&
           record.tinfo[0] >= 1;
}

}  // namespace

PictureWidth picture_width(int asked, const SauceRecord *record)
{
    if (asked != 0)
        return {asked, WidthAsked};
    if (record != nullptr && width_from_tinfo1(*record)) {
        int columns = record->tinfo[0];
        return {columns < picture_column_limit ? columns : picture_column_limit, WidthFromSauce};
    }
    return {default_picture_columns, WidthDefault};
}

bool parse_columns(const char *text, int &columns)
{
    int value = 0;
    for (const char *c = text; *c != 0; c++) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        if (value > picture_column_limit)
            return false;
    }
    if (text[0] == 0 || value < 1)
        return false;
    columns = value;
    return true;
}

const char *width_source_name(WidthSource source)
{
    switch (source) {
    case WidthAsked:
        return "--columns";
    case WidthFromSauce:
        return "SAUCE";
    case WidthFromFile:
        return "file";
    case WidthDefault:
        break;
    }
    return "default";
}
