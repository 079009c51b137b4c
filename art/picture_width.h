#pragma once
// A picture's width in columns: the Canvas rows, the layouts' wrap and the
// playback screen all take it. `--columns N` chooses it; otherwise the SAUCE
// record of character art gives it (TInfo1), otherwise the 80 of the screen.
#include "art/sauce.h"

constexpr int default_picture_columns = 80;
// Far past the widest art published (420 columns); a record asking for more
// is laid out at this width.
constexpr int picture_column_limit = 1024;

// Where a picture's width came from.
enum WidthSource {
    WidthDefault, WidthFromSauce, WidthAsked,
    WidthFromFile,   // the format's own header (XBin, iCE Draw) or rule (ArtWorx: 80)
};

struct PictureWidth {
    int columns;          // 1 to picture_column_limit
    WidthSource source;
};

// The width `--columns` asked for, 0 when it was not given: every picture of
// the run takes it.
extern int asked_columns;

// The width of a picture: `asked` (1 to picture_column_limit) when not 0;
// else the record's TInfo1 when it is 1 or more and the record describes
// character data (ASCII, ANSI or ANSImation), up to picture_column_limit;
// else default_picture_columns.
PictureWidth picture_width(int asked, const SauceRecord *record);

// The value of --columns: digits for 1 to picture_column_limit. False for
// anything else.
bool parse_columns(const char *text, int &columns);

// How the SAUCE box and the render tool name a source: "--columns",
// "SAUCE", "default".
const char *width_source_name(WidthSource source);
