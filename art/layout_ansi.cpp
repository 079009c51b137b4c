#include "art/layout_ansi.h"

#include <cstdint>
#include <cstring>

#include "art/cell_colours.h"
#include "art/plain_run.h"

AnsiState ansi_state;

namespace {

constexpr unsigned char escape = 27;
constexpr int tab_stop_bytes = 16;                         // a stop every 8 cells

RowsVisited rows_visited;

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

void visit_row(AnsiCanvas &canvas, int row)
{
    RowsVisited *visited = canvas.visited;
    if (visited != nullptr && row < canvas_row_limit && !visited->listed[row]) {
        visited->listed[row] = true;
        visited->row[visited->count++] = row;
    }
}

// Every cursor move ends here. The highest row counts every row the cursor
// stands on: after a clear, 'u' may go back below the rows reached since.
void move_cursor(AnsiState &s, AnsiCanvas &canvas, int row, int column)
{
    s.row = clamp(row, 0, cursor_row_limit);
    s.column = clamp(column, 0, canvas.row_bytes - 2);   // the last cell
    if (s.row > canvas.highest_row)
        canvas.highest_row = s.row < canvas_row_capacity ? s.row : canvas_row_capacity;
    visit_row(canvas, s.row);
}

void new_row(AnsiState &s, AnsiCanvas &canvas)
{
    move_cursor(s, canvas, s.row + 1, 0);
}

// The cells of the cursor's row, or null when the row lies past the Canvas
// and its characters are dropped. The Canvas takes the row into the picture;
// a copy counts the rows it has written.
unsigned char *cursor_row_cells(const AnsiState &s, AnsiCanvas &canvas)
{
    if (!canvas.copy)
        return canvas_reach_row(s.row) ? canvas.cells + s.row * canvas.row_bytes : nullptr;
    if (s.row >= canvas_row_capacity)
        return nullptr;
    if (s.row >= canvas.copy_rows_written)
        canvas.copy_rows_written = s.row + 1;
    return canvas.cells + s.row * canvas.row_bytes;
}

void forget_rows_visited(RowsVisited &visited)
{
    for (int i = 0; i < visited.count; i++)
        visited.listed[visited.row[i]] = false;
    visited.count = 0;
}

// ESC[2J: every cell to character 0, attribute 0. Characters stand only on
// rows the cursor has stood on, and on the Canvas only on those it has taken.
// The first clear of a picture clears every such row up to the highest; it
// then starts listing the rows visited, so that each later clear costs what
// was drawn since the one before.
void clear_canvas(AnsiCanvas &canvas)
{
    if (canvas.copy) {
        std::memset(canvas.cells, 0, static_cast<size_t>(canvas.copy_rows_written) * canvas.row_bytes);
    } else if (canvas.visited == nullptr) {
        int rows = canvas.highest_row < canvas_dirty_rows ? canvas.highest_row + 1 : canvas_dirty_rows;
        std::memset(canvas.cells, 0, static_cast<size_t>(rows) * canvas.row_bytes);
        clear_cell_colours(0, rows);
        canvas.visited = &rows_visited;
    } else {
        RowsVisited &visited = *canvas.visited;
        for (int i = 0; i < visited.count; i++) {
            if (visited.row[i] < canvas_dirty_rows) {
                std::memset(canvas.cells + visited.row[i] * canvas.row_bytes, 0,
                            static_cast<size_t>(canvas.row_bytes));
                clear_cell_colours(visited.row[i], 1);
            }
        }
        forget_rows_visited(visited);
    }
    canvas.highest_row = 0;
}

// A byte that is no part of a control sequence, with the cursor before the
// row end. `control`: false for a byte decoded from UTF-8, always a character.
inline void read_text(AnsiState &s, AnsiCanvas &canvas, unsigned char byte, bool control)
{
    if (control && byte == '\r') {   // to the start of the row
        s.column = 0;
    } else if (control && byte == '\n') {   // to the start of the next row
        new_row(s, canvas);
    } else if (control && byte == '\t') {   // to the next stop; one at the row end goes to the next row
        int column = (s.column / tab_stop_bytes + 1) * tab_stop_bytes;
        if (column >= canvas.row_bytes)
            new_row(s, canvas);
        else
            s.column = column;
    } else {
        if (unsigned char *cells = cursor_row_cells(s, canvas)) {
            cells[s.column] = byte;
            cells[s.column + 1] = s.rendition.attribute;
            // Colours beside the attribute's, once the picture has any.
            if (!canvas.copy)
                set_cell_colours(cells + s.column - Canvas, s.rendition.cell_foreground,
                                 s.rendition.cell_background);
        }
        s.column += 2;
    }
}

inline void carry_out(AnsiState &s, AnsiCanvas &canvas, const AnsiCommand &command)
{
    switch (command.final_byte) {
    case 'H':   // cursor position, row and cell counted from 1
    case 'f':   // horizontal and vertical position, the same
        move_cursor(s, canvas, command_position(command, 0), 2 * command_position(command, 1));
        break;
    case 'A':   // cursor up
        move_cursor(s, canvas, s.row - command_count(command), s.column);
        break;
    case 'B':   // cursor down
        move_cursor(s, canvas, s.row + command_count(command), s.column);
        break;
    case 'C':   // cursor forward
        move_cursor(s, canvas, s.row, s.column + 2 * command_count(command));
        break;
    case 'D':   // cursor back
        move_cursor(s, canvas, s.row, s.column - 2 * command_count(command));
        break;
    case 'J':   // erase in display: only the whole of it, which also homes the cursor
        if (command_parameter(command, 0) == 2) {
            clear_canvas(canvas);
            move_cursor(s, canvas, 0, 0);   // which visits row 0 afresh
        }
        break;
    case 's':   // save cursor position
        s.saved_row = s.row;
        s.saved_column = s.column;
        break;
    case 'u':   // restore cursor position
        move_cursor(s, canvas, s.saved_row, s.saved_column);
        break;
    case 'm':   // select graphic rendition
        select_graphic_rendition(s.rendition, command);
        break;
    case 't':   // 24-bit colour, as some editors write it
        select_24_bit_colour(s.rendition, command);
        break;
    default:    // any other command is consumed without effect
        break;
    }
}

// The cursor past the last cell wraps before anything else is read, as the
// display wrapped right after the row's last character: a control sequence
// then acts on the new row.
void wrap_at_row_end(AnsiState &s, AnsiCanvas &canvas)
{
    if (s.column >= canvas.row_bytes && s.parser.state == AnsiParserState::text)
        new_row(s, canvas);
}

// What the parser made of `byte`; false when the byte must be read again.
// An if-chain, commonest first: a jump table here mispredicts often.
bool act_on(AnsiState &s, AnsiCanvas &canvas, AnsiStep step, unsigned char byte, bool control)
{
    if (step == AnsiStep::command) {
        carry_out(s, canvas, s.parser.command);
    } else if (step == AnsiStep::text) {
        read_text(s, canvas, byte, control);
    } else if (step == AnsiStep::lone_escape) {
        read_text(s, canvas, escape, true);
        return false;
    }
    return true;
}

bool row_is_empty(const unsigned char *cells, int row_bytes)
{
    uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= row_bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, cells + i, sizeof word);
        any |= word;
    }
    for (; i < row_bytes; i++)
        any |= cells[i];
    return any == 0;
}

// Bytes that are always stored as a character, whatever comes before or after.
struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain()
    {
        for (int byte = 0; byte < 256; byte++)
            plain[byte] = byte != escape && byte != '\r' && byte != '\n' && byte != '\t';
    }
};
constexpr PlainBytes plain_bytes;

// What the parser is given for a byte decoded from UTF-8: a byte from 80h up,
// which is never part of a sequence and ends one, as the UTF-8 bytes did.
constexpr unsigned char glyph_stand_in = 0x80;

}  // namespace

void start_ansi(AnsiState &state, bool ice_colours)
{
    // Everything starts afresh, so a picture never depends on the one before.
    // (Field by field: the command's parameter slots are never read past its
    // count, and clearing them costs an empty file a third of its layout.)
    state.row = 0;
    state.column = 0;
    state.saved_row = 0;
    state.saved_column = 0;
    reset_rendition(state.rendition, ice_colours);
    state.parser.state = AnsiParserState::text;
    state.parser.command.final_byte = 0;
    state.parser.command.count = 0;
}

void read_ansi_byte(AnsiState &state, AnsiCanvas &canvas, unsigned char byte, bool glyph)
{
    unsigned char parsed = glyph ? glyph_stand_in : byte;
    do
        wrap_at_row_end(state, canvas);
    while (!act_on(state, canvas, ansi_parse(state.parser, parsed), byte, !glyph));
}

void end_ansi(AnsiState &state, AnsiCanvas &canvas)
{
    // An ESC with nothing after it starts no sequence: it is a character.
    if (ansi_parser_holds_escape(state.parser)) {
        state.parser.state = AnsiParserState::text;
        wrap_at_row_end(state, canvas);
        read_text(state, canvas, escape, true);
    }
}

void layout_ansi(bool ice_colours, int columns)
{
    const int length = load_length;   // bytes of LoadBuffer that are the art
    AnsiState &s = ansi_state;
    canvas_start(0, 0, columns);
    const int row_bytes = canvas_row_bytes;
    AnsiCanvas canvas = {Canvas, false, 0, nullptr, 0, row_bytes};
    forget_rows_visited(rows_visited);
    start_ansi(s, ice_colours);

    // Locals the compiler can keep in registers: stores into the Canvas may
    // alias any global.
    const bool utf8 = load_glyph_bits != nullptr;
    int rows_taken = canvas_dirty_rows;   // rows the Canvas had taken when last looked at; it only grows
    int position = 0;                     // next byte of LoadBuffer
    while (position < length) {
        if (s.parser.state == AnsiParserState::text) {
            wrap_at_row_end(s, canvas);
            // A run of plain characters that fits before the row end: the bulk of any art.
            int run_end = position + (row_bytes - s.column) / 2;
            if (run_end > length)
                run_end = length;
            unsigned char byte = LoadBuffer[position];
            bool control = !(utf8 && load_byte_is_glyph(position));
            // Runs go the fast way while no cell has a colour of its own.
            if (plain_bytes.plain[byte] && !picture_colours.in_use &&
                (s.rendition.cell_foreground | s.rendition.cell_background) == 0) {
                if (s.row < rows_taken || canvas_reach_row(s.row)) {
                    rows_taken = canvas_dirty_rows;
                    int column = s.column;
                    position = store_plain_run(position, run_end, Canvas + s.row * row_bytes, column,
                                               s.rendition.attribute, plain_bytes.plain);
                    s.column = column;
                    continue;
                }
            } else if (byte != escape || !control) {
                // Only ESC begins a sequence: a line end or tab needs no parser.
                read_text(s, canvas, byte, control);
                position++;
                continue;
            }
        }
        if (utf8) {
            // UTF-8 art: a glyph among a sequence's bytes must reach the
            // parser as one, so the bytes go one at a time.
            read_ansi_byte(s, canvas, LoadBuffer[position], load_byte_is_glyph(position));
            position++;
            continue;
        }
        // The bytes of a control sequence in one call, up to the one that acts.
        AnsiParsed parsed = ansi_parse_bytes(s.parser, LoadBuffer + position, length - position);
        position += parsed.read;
        // The commonest command first, without the jump of the dispatch.
        if (parsed.step == AnsiStep::command && s.parser.command.final_byte == 'm')
            select_graphic_rendition(s.rendition, s.parser.command);
        else if (!act_on(s, canvas, parsed.step, LoadBuffer[position - 1], true))
            position--;
    }
    end_ansi(s, canvas);

    // Characters land only on rows the cursor has stood on since the last
    // clear and the Canvas has taken: the count looks down from the highest
    // row that is both.
    int top = canvas.highest_row < canvas_dirty_rows ? canvas.highest_row : canvas_dirty_rows - 1;
    canvas_rows = top + 1;
    for (int row = top; row >= 0 && row_is_empty(Canvas + row * row_bytes, row_bytes); row--)
        canvas_rows = row;
}
