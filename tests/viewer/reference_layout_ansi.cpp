#include "reference_layout_ansi.h"

#include <cstring>

unsigned char reference_canvas[canvas_bytes];
int reference_canvas_rows;
AnsiState reference_state;
int reference_rows_touched;

namespace {

constexpr int row_count_scan_start = 3120;

const unsigned char empty_row[canvas_row_bytes] = {};

bool row_is_empty(int row)
{
    return std::memcmp(reference_canvas + row * canvas_row_bytes, empty_row, canvas_row_bytes) == 0;
}

bool same_rendition(const Rendition &a, const Rendition &b)
{
    return a.attribute == b.attribute && a.modes == b.modes && a.ice_colours == b.ice_colours;
}

// What the parsers hold that can still matter: the last command, and a
// sequence that the end of the data cut off.
bool same_parser(const AnsiParser &a, const AnsiParser &b)
{
    const AnsiCommand &ca = a.command;
    const AnsiCommand &cb = b.command;
    if (a.state != b.state || ca.final_byte != cb.final_byte || ca.count != cb.count)
        return false;
    for (int i = 0; i < ca.count; i++) {
        if (ca.parameter[i] != cb.parameter[i])
            return false;
    }
    if (a.state != AnsiParserState::csi)
        return true;
    if (a.ignored != b.ignored || a.intermediates != b.intermediates ||
        a.parameters != b.parameters || a.slot != b.slot)
        return false;
    for (int i = 0; i <= a.slot && i < command_parameter_slots; i++) {
        if (ca.parameter[i] != cb.parameter[i])
            return false;
    }
    return true;
}

}  // namespace

void reference_layout_ansi(bool ice_colours)
{
    std::memset(reference_canvas, 0, sizeof reference_canvas);
    AnsiCanvas canvas = {reference_canvas, 0, nullptr};
    start_ansi(reference_state, ice_colours);
    reference_rows_touched = 1;
    for (int position = 0; position < load_length; position++) {
        read_ansi_byte(reference_state, canvas, LoadBuffer[position]);
        if (canvas.highest_row >= reference_rows_touched)
            reference_rows_touched =
                canvas.highest_row < canvas_row_count ? canvas.highest_row + 1 : canvas_row_count;
    }
    end_ansi(reference_state, canvas);

    reference_canvas_rows = canvas.highest_row;
    for (int row = row_count_scan_start; row >= 0 && row_is_empty(row); row--)
        reference_canvas_rows = row;
}

bool matches_reference(int rows)
{
    const AnsiState &a = ansi_state;
    const AnsiState &b = reference_state;
    return canvas_rows == reference_canvas_rows &&
           std::memcmp(Canvas, reference_canvas, static_cast<size_t>(rows) * canvas_row_bytes) == 0 &&
           a.row == b.row && a.column == b.column && a.saved_row == b.saved_row &&
           a.saved_column == b.saved_column && same_rendition(a.rendition, b.rendition) &&
           same_parser(a.parser, b.parser);
}
