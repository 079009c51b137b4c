#include "art/layout_stream.h"

#include <cstring>

#include "art/canvas.h"
#include "art/cell_colours.h"
#include "art/cell_picture.h"
#include "art/cell_stream.h"

namespace {

constexpr int tab_cells = 8;
constexpr int row_limit = canvas_row_limit;   // the cursor row is held below this

struct Page {
    int columns;        // the picture's width, up to what a Canvas row holds
    int row;            // cursor, 0 to row_limit - 1
    int column;         // 0 to columns; at columns the row is full, the next byte wraps first
    int highest_row;    // the highest row drawn on since the last clear, or -1
};

Page page;

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

void new_row()
{
    page.row = page.row + 1 < row_limit ? page.row + 1 : page.row;
    page.column = 0;
}

void finish_wrap()
{
    if (page.column >= page.columns)
        new_row();
}

unsigned char *cell_at(int row, int column)
{
    return Canvas + static_cast<long long>(row) * canvas_row_bytes + column * 2;
}

Rgb rgb_parts(int rgb)
{
    return {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
            static_cast<unsigned char>(rgb)};
}

// A colour given in RGB as a table index beside the attribute's nearest;
// the last one asked for is kept, since a stream repeats its colours.
struct KnownColour {
    int rgb = no_rgb;
    int attribute_colour = -1;
    unsigned char index = 0;
};
KnownColour known_foreground, known_background;

unsigned char colour_index(int rgb, int attribute_colour, KnownColour &known)
{
    if (rgb == no_rgb)
        return 0;
    if (rgb != known.rgb || attribute_colour != known.attribute_colour)
        known = {rgb, attribute_colour, picture_colour_index(rgb_parts(rgb), attribute_colour)};
    return known.index;
}

void put(const CellAction &a)
{
    unsigned char foreground = colour_index(a.foreground_rgb, a.attribute & 0x0F, known_foreground);
    unsigned char background = colour_index(a.background_rgb, a.attribute >> 4, known_background);
    for (int i = 0; i < a.count; i++) {
        finish_wrap();
        if (canvas_reach_row(page.row)) {
            unsigned char *cell = cell_at(page.row, page.column);
            cell[0] = a.character;
            cell[1] = a.attribute;
            set_cell_colours(cell - Canvas, foreground, background);
            if (page.row > page.highest_row)
                page.highest_row = page.row;
        }
        page.column++;
    }
}

// Erased cells hold character 0 and the background alone, as playback's.
void erase_row_end(unsigned char attribute)
{
    if (page.column >= page.columns || !canvas_reach_row(page.row))
        return;
    for (int column = page.column; column < page.columns; column++) {
        unsigned char *cell = cell_at(page.row, column);
        cell[0] = 0;
        cell[1] = attribute & 0xF0;
        set_cell_colours(cell - Canvas, 0, 0);
    }
    if (page.row > page.highest_row)
        page.highest_row = page.row;
}

void clear_page()
{
    // Only rows drawn on since the last clear hold anything.
    int rows = page.highest_row + 1 < canvas_dirty_rows ? page.highest_row + 1 : canvas_dirty_rows;
    if (rows > 0) {
        std::memset(Canvas, 0, static_cast<size_t>(rows) * canvas_row_bytes);
        clear_cell_colours(0, rows);
    }
    page.highest_row = -1;
    page.row = 0;
    page.column = 0;
}

void act(const CellAction &a)
{
    switch (a.op) {
    case CellPut:
        put(a);
        break;
    case CellCarriageReturn:
        finish_wrap();
        page.column = 0;
        break;
    case CellLineFeed:
        finish_wrap();
        new_row();
        break;
    case CellTab: {
        finish_wrap();
        int column = (page.column / tab_cells + 1) * tab_cells;
        if (column >= page.columns)
            new_row();
        else
            page.column = column;
        break;
    }
    case CellMoveTo:
        if (a.row >= 0)
            page.row = clamp(a.row, 0, row_limit - 1);
        page.column = clamp(a.column, 0, page.columns - 1);
        break;
    case CellMoveBy: {
        finish_wrap();
        page.row = clamp(page.row + a.row, 0, row_limit - 1);
        page.column = clamp(page.column + a.column, 0, page.columns - 1);
        break;
    }
    case CellClearScreen:
        clear_page();
        break;
    case CellClearRowEnd:
        erase_row_end(a.attribute);
        break;
    }
}

}  // namespace

void layout_stream(ArtKind kind, const unsigned char *bytes, int length, int columns)
{
    page = {begin_cell_picture(columns), 0, 0, -1};
    known_foreground = known_background = KnownColour();   // the table starts afresh
    StreamState state;
    stream_start(state, kind);
    for (int position = 0; position < length; position++)
        stream_byte(state, bytes[position], act);
    stream_end(state, act);
    end_cell_picture(page.highest_row + 1);
}
