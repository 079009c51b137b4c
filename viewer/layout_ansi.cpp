#include "viewer/layout_ansi.h"

#include <cstdint>
#include <cstring>

#include "viewer/canvas.h"
#include "viewer/plain_run.h"

AnsiState ansi_state;

const unsigned char colour_map[8] = {0, 4, 2, 6, 1, 5, 3, 7};

namespace {

constexpr unsigned char escape = 27;
constexpr int tab_stop_bytes = 16;                // a stop every 8 cells

// One control sequence's parameters as they are collected.
struct CsiParameters {
    int slot[parameter_slots];   // values, 0 to parameter_limit; empty ones stay 0
    int index;                   // slot being filled, 0 to parameter_slots (past the last)
    bool present;                // a digit or ';' came before the final byte
};

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Every cursor move ends here.
void move_cursor(int row, int column)
{
    ansi_state.row = clamp(row, 0, cursor_row_limit);
    ansi_state.column = clamp(column, 0, cursor_column_limit);
}

void raise_canvas_rows()
{
    if (ansi_state.row > canvas_rows)
        canvas_rows = ansi_state.row < canvas_row_capacity ? ansi_state.row : canvas_row_capacity;
}

void new_row()
{
    move_cursor(ansi_state.row + 1, 0);
    raise_canvas_rows();
}

void compose_attribute()
{
    AnsiState &s = ansi_state;
    if (s.reverse)
        s.attribute = static_cast<unsigned char>(16 * s.foreground + s.background);
    else
        s.attribute = static_cast<unsigned char>(s.blink + 16 * s.background + s.bold + s.foreground);
}

void select_rendition(int value)
{
    AnsiState &s = ansi_state;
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
    AnsiState &s = ansi_state;
    // 'A' to 'D' without parameters move by one; with an explicit 0, not at all.
    int count = p.present ? p.slot[0] : 1;
    switch (final_byte) {
    case 'H':   // cursor position
    case 'f':   // horizontal and vertical position
        move_cursor(p.slot[0], 2 * p.slot[1]);
        raise_canvas_rows();
        break;
    case 'A':   // cursor up, to the row start
        move_cursor(s.row - count, 0);
        break;
    case 'B':   // cursor down, to the row start
        move_cursor(s.row + count, 0);
        raise_canvas_rows();
        break;
    case 'C':   // cursor forward
        move_cursor(s.row, s.column + 2 * count);
        break;
    case 'D':   // cursor back
        move_cursor(s.row, s.column - 2 * count);
        break;
    case 's':   // save cursor position
        s.saved_row = s.row;
        s.saved_column = s.column;
        break;
    case 'u':   // restore cursor position
        move_cursor(s.saved_row, s.saved_column);
        break;
    case 'm': {   // select graphic rendition, each parameter in turn
        int last = p.index < parameter_slots ? p.index : parameter_slots - 1;
        for (int i = 0; i <= last; i++)
            select_rendition(p.slot[i]);
        break;
    }
    default:      // any other command is consumed without effect
        break;
    }
}

bool row_is_empty(int row)
{
    const unsigned char *cells = Canvas + row * canvas_row_bytes;
    uint64_t any = 0;
    for (int i = 0; i < canvas_row_bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, cells + i, sizeof word);
        any |= word;
    }
    return any == 0;
}

// Bytes that are always stored as a character, whatever follows them.
struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain()
    {
        for (int byte = 0; byte < 256; byte++)
            plain[byte] = byte != escape && byte != '\r' && byte != '\t';
    }
};
constexpr PlainBytes plain_bytes;

}  // namespace

int apply_csi(int position)
{
    CsiParameters p = {};
    int value = 0;   // the parameter being read, 0 to parameter_limit; stored at its end
    while (position < load_length) {
        unsigned char byte = LoadBuffer[position++];
        if (byte >= '0' && byte <= '9') {
            p.present = true;
            value = value * 10 + (byte - '0');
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

void layout_ansi()
{
    AnsiState &s = ansi_state;
    canvas_rows = 0;
    canvas_start(0, 0);
    // Everything starts afresh, so a picture never depends on the one before.
    s = {};
    s.attribute = 7;
    s.foreground = 7;

    int position = 0;   // next byte of LoadBuffer
    while (position < load_length) {
        // A run of plain characters that fits before the row end: the bulk of any art.
        int run_end = position + (canvas_row_bytes - s.column) / 2;
        if (run_end > load_length)
            run_end = load_length;
        if (plain_bytes.plain[LoadBuffer[position]] && canvas_reach_row(s.row)) {
            int column = s.column;   // a local: stores into the Canvas may alias the state
            position = store_plain_run<escape, '\r', '\t'>(position, run_end,
                                                            Canvas + s.row * canvas_row_bytes,
                                                            column, s.attribute, plain_bytes.plain);
            s.column = column;
        }
        if (position == load_length)
            break;

        unsigned char byte = LoadBuffer[position];
        // A byte decoded from UTF-8 is a glyph, whatever its code.
        bool control = !load_byte_is_glyph(position);
        bool has_next = position + 1 < load_length;
        if (control && byte == escape && has_next && LoadBuffer[position + 1] == '[') {
            position = apply_csi(position + 2);
        } else if ((control && byte == '\r' && has_next && LoadBuffer[position + 1] == '\n' &&
                    !load_byte_is_glyph(position + 1)) ||
                   s.column >= canvas_row_bytes) {
            // Past the row end the byte waits for the new row; below it the pair goes.
            if (s.column < canvas_row_bytes)
                position += 2;
            new_row();
        } else if (control && byte == '\t') {
            int column = (s.column / tab_stop_bytes + 1) * tab_stop_bytes;
            if (column >= canvas_row_bytes)
                new_row();
            else
                move_cursor(s.row, column);
            position++;
        } else {
            if (canvas_reach_row(s.row)) {
                unsigned char *cell = Canvas + s.row * canvas_row_bytes + s.column;
                cell[0] = byte;
                cell[1] = s.attribute;
            }
            s.column += 2;
            position++;
        }
    }

    // The cell before the cursor is cleared: normally the one written last.
    int end = s.row * canvas_row_bytes + s.column;
    if (end >= 2 && end <= canvas_dirty_rows * canvas_row_bytes) {
        Canvas[end - 2] = 0;
        Canvas[end - 1] = 0;
    }
    // Characters land only on rows the cursor has reached and the Canvas has
    // taken: the count looks down from the highest row that is both.
    int top = canvas_rows < canvas_dirty_rows ? canvas_rows : canvas_dirty_rows - 1;
    canvas_rows = top + 1;
    for (int row = top; row >= 0 && row_is_empty(row); row--)
        canvas_rows = row;
}
