/*
 * Lays out LoadBuffer's first load_length bytes as character and attribute pairs on
 * reference_canvas, walking them one at a time while cursor and colour state live in
 * reference_state. An ESC [ sequence is parsed by apply_reference_csi, carried out by carry_out
 * and followed by compose_attribute, so every later cell uses the new attribute. Each run clears
 * only the rows the previous run wrote, then trims trailing empty rows from the row count.
 * matches_reference then compares this result with Canvas, canvas_rows and ansi_state.
 */
#include "reference_layout_ansi.h"

#include <cstring>

unsigned char reference_canvas[canvas_row_limit * canvas_row_bytes];
int reference_canvas_rows;
int reference_rows_written;
AnsiState reference_state;

namespace {

constexpr unsigned char escape = 27;
constexpr int tab_stop_bytes = 16;

struct CsiParameters {
    int slot[parameter_slots];
    int index;
    bool present;
};

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Columns count bytes, two per cell; out-of-range values are clamped rather than rejected.
void move_cursor(int row, int column)
{
    reference_state.row = clamp(row, 0, cursor_row_limit);
    reference_state.column = clamp(column, 0, cursor_column_limit);
}

// During the walk this holds the highest row the cursor reached, capped at canvas_row_capacity;
// the final count adds one.
void raise_canvas_rows()
{
    if (reference_state.row > reference_canvas_rows)
        reference_canvas_rows =
            reference_state.row < canvas_row_capacity ? reference_state.row : canvas_row_capacity;
}

void new_row()
{
    move_cursor(reference_state.row + 1, 0);
    raise_canvas_rows();
}

void compose_attribute()
{
    AnsiState &s = reference_state;
    // Reverse puts foreground in the high nibble and drops bold and blink: foreground 7 and
    // background 0 give 112; otherwise blink 128, bold 8, foreground 7 and background 0 give 143.
    if (s.reverse)
        s.attribute = static_cast<unsigned char>(16 * s.foreground + s.background);
    else
        s.attribute = static_cast<unsigned char>(s.blink + 16 * s.background + s.bold + s.foreground);
}

void select_rendition(int value)
{
    AnsiState &s = reference_state;
    if (value == 0) {
        s.bold = 0;
        s.foreground = 7;
        s.background = 0;
        s.blink = 0;
        s.reverse = 0;
    } else if (value == 1) {
        s.bold = 8;
    } else if (value == 5) {
        s.blink = 128;
    } else if (value == 7) {
        s.reverse = 1;
    } else if (value >= 30 && value <= 37) {
        s.foreground = colour_map[value - 30];
    } else if (value >= 40 && value <= 47) {
        s.background = colour_map[value - 40];
    }
}

void carry_out(unsigned char final_byte, const CsiParameters &p)
{
    AnsiState &s = reference_state;
    // With no digit and no ';' the count is 1; ESC [ ; A has a parameter present, so its count is
    // 0.
    int count = p.present ? p.slot[0] : 1;
    switch (final_byte) {
    case 'H':
    case 'f':
        // Missing parameters are 0 from the zeroed CsiParameters, so a bare ESC [ H goes to row 0,
        // column 0.
        move_cursor(p.slot[0], 2 * p.slot[1]);
        raise_canvas_rows();
        break;
    case 'A':
        move_cursor(s.row - count, 0);
        break;
    case 'B':
        move_cursor(s.row + count, 0);
        raise_canvas_rows();
        break;
    case 'C':
        move_cursor(s.row, s.column + 2 * count);
        break;
    case 'D':
        move_cursor(s.row, s.column - 2 * count);
        break;
    case 's':
        s.saved_row = s.row;
        s.saved_column = s.column;
        break;
    case 'u':
        move_cursor(s.saved_row, s.saved_column);
        break;
    case 'm': {
        // The final value sits at slot index, so ESC [ 1 ; 31 m applies slots 0 and 1; with every
        // slot filled, the last is used.
        int last = p.index < parameter_slots ? p.index : parameter_slots - 1;
        for (int i = 0; i <= last; i++)
            select_rendition(p.slot[i]);
        break;
    }
    default:
        break;
    }
}

int apply_reference_csi(int position)
{
    CsiParameters p = {};
    int value = 0;
    while (position < load_length) {
        unsigned char byte = LoadBuffer[position++];
        if (byte >= '0' && byte <= '9') {
            p.present = true;
            value = value * 10 + (byte - '0');
            // Clamping after each digit keeps a long digit run from overflowing.
            if (value > parameter_limit)
                value = parameter_limit;
        } else if (byte == ';') {
            p.present = true;
            if (p.index < parameter_slots) {
                p.slot[p.index] = value;
                p.index++;
            }
            value = 0;
        } else {
            if (p.index < parameter_slots)
                p.slot[p.index] = value;
            carry_out(byte, p);
            compose_attribute();
            return position;
        }
    }
    return load_length;
}

bool row_is_empty(int row)
{
    const unsigned char *cells = reference_canvas + row * canvas_row_bytes;
    for (int i = 0; i < canvas_row_bytes; i++) {
        if (cells[i] != 0)
            return false;
    }
    return true;
}

}  // namespace

void reference_layout_ansi()
{
    AnsiState &s = reference_state;
    reference_canvas_rows = 0;
    // Rows past those written are zero still: the clear is the full one.
    std::memset(reference_canvas, 0, static_cast<size_t>(reference_rows_written) * canvas_row_bytes);
    reference_rows_written = 0;
    s = {};
    s.attribute = 7;
    s.foreground = 7;

    int position = 0;
    while (position < load_length) {
        unsigned char byte = LoadBuffer[position];
        bool control = !load_byte_is_glyph(position);
        bool has_next = position + 1 < load_length;
        // An ESC not followed by '[', or a lone CR or LF, falls through to the last branch and is
        // drawn as a cell.
        if (control && byte == escape && has_next && LoadBuffer[position + 1] == '[') {
            position = apply_reference_csi(position + 2);
        } else if ((control && byte == '\r' && has_next && LoadBuffer[position + 1] == '\n' &&
                    !load_byte_is_glyph(position + 1)) ||
                   s.column >= canvas_row_bytes) {
            if (s.column < canvas_row_bytes)
                position += 2;
            new_row();
        } else if (control && byte == '\t') {
            // Tab stops fall every 16 bytes (8 cells): column 20 moves to 32.
            int column = (s.column / tab_stop_bytes + 1) * tab_stop_bytes;
            if (column >= canvas_row_bytes)
                new_row();
            else
                move_cursor(s.row, column);
            position++;
        } else {
            // Past canvas_row_capacity the cursor still advances but nothing is stored.
            if (s.row < canvas_row_capacity) {
                if (s.row >= reference_rows_written)
                    reference_rows_written = s.row + 1;
                unsigned char *cell = reference_canvas + s.row * canvas_row_bytes + s.column;
                cell[0] = byte;
                cell[1] = s.attribute;
            }
            s.column += 2;
            position++;
        }
    }

    // The two bytes just before where the cursor ends are cleared, if that cell lies on the
    // canvas.
    int end = s.row * canvas_row_bytes + s.column;
    if (end >= 2 && end <= canvas_row_capacity * canvas_row_bytes) {
        reference_canvas[end - 2] = 0;
        reference_canvas[end - 1] = 0;
    }
    // Rows past those written are zero: the scan may start below them.
    int top = reference_canvas_rows < reference_rows_written ? reference_canvas_rows
                                                             : reference_rows_written - 1;
    reference_canvas_rows = top + 1;
    for (int row = top; row >= 0 && row_is_empty(row); row--)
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
           a.saved_column == b.saved_column && a.attribute == b.attribute &&
           a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.blink == b.blink && a.reverse == b.reverse;
}
