#include "reference_layout_ansi.h"

#include <cstring>

unsigned char reference_canvas[2 * canvas_cell_limit];
int reference_canvas_rows;
int reference_rows_written;
AnsiState reference_state;

namespace {

const unsigned char empty_row[2 * picture_column_limit] = {};

bool row_is_empty(int row)
{
    return std::memcmp(reference_canvas + row * canvas_row_bytes, empty_row, static_cast<size_t>(canvas_row_bytes)) == 0;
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
    // Bytes past those written are zero still: the clear is the full one,
    // over the bytes the last layout wrote at its own width.
    static long long bytes_written;
    std::memset(reference_canvas, 0, static_cast<size_t>(bytes_written));
    AnsiCanvas canvas = {reference_canvas, true, 0, nullptr, 0, canvas_row_bytes};
    start_ansi(reference_state, ice_colours);
    for (int position = 0; position < load_length; position++)
        read_ansi_byte(reference_state, canvas, LoadBuffer[position], load_byte_is_glyph(position));
    end_ansi(reference_state, canvas);
    reference_rows_written = canvas.copy_rows_written;
    bytes_written = static_cast<long long>(reference_rows_written) * canvas_row_bytes;

    // Rows past those written are zero: the count looks down from the last.
    reference_canvas_rows = reference_rows_written;
    for (int row = reference_rows_written - 1; row >= 0 && row_is_empty(row); row--)
        reference_canvas_rows = row;
}

bool matches_reference()
{
    const AnsiState &a = ansi_state;
    const AnsiState &b = reference_state;
    // Rows past those both have written are zero in both.
    int rows = canvas_dirty_rows > reference_rows_written ? canvas_dirty_rows : reference_rows_written;
    return canvas_rows == reference_canvas_rows &&
           std::memcmp(Canvas, reference_canvas, static_cast<size_t>(rows) * canvas_row_bytes) == 0 &&
           a.row == b.row && a.column == b.column && a.saved_row == b.saved_row &&
           a.saved_column == b.saved_column && same_rendition(a.rendition, b.rendition) &&
           same_parser(a.parser, b.parser);
}
