#include "art/playback_feed.h"

#include "art/ansi_parser.h"
#include "art/ansi_rendition.h"
#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/cell_stream.h"
#include "art/load_buffer.h"
#include "art/picture_look.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"

namespace {

constexpr unsigned char text_attribute = blank_attribute;   // as the text layout
constexpr int text_tab_cells = 4;
constexpr int ansi_tab_cells = 8;
constexpr unsigned char escape = 27;
constexpr unsigned char glyph_stand_in = 0x80;   // a byte no control sequence takes in

struct Feed {
    ArtKind kind;         // of the art being fed
    bool after_return;    // text: the last byte was a CR, so an LF now ends nothing more
    AnsiParser parser;    // ANSI: where in a control sequence the data stands
    Rendition rendition;  // ANSI: the colours; rendition.attribute goes with each character
    StreamState stream;   // TundraDraw, PCBoard, Avatar: where in a command the data stands
};

Feed feed;

// Line ends as the text layout reads them: CR LF, LF and a lone CR each end
// a line; after a full row the wrap comes first, so a line of 80 characters
// and its line end leave an empty row.
void feed_text(unsigned char byte, bool glyph)
{
    bool after_return = feed.after_return;
    feed.after_return = byte == '\r' && !glyph;
    screen_finish_wrap(text_attribute);
    if (glyph)
        screen_put(byte, text_attribute);
    else if (byte == '\r' || (byte == '\n' && !after_return))
        screen_new_row(text_attribute);
    else if (byte == '\n')
        return;
    else if (byte == '\t')
        screen_tab(text_tab_cells, text_attribute);
    else
        screen_put(byte, text_attribute);
}

// A byte of ANSI art that is no part of a control sequence.
void read_ansi_text(unsigned char byte)
{
    unsigned char attribute = feed.rendition.attribute;
    switch (byte) {
    case '\r':   // to the start of the row
        screen_carriage_return();
        break;
    case '\n':   // to the start of the next row
        screen_new_row(attribute);
        break;
    case '\t':   // to the next stop; one at the row end goes to the next row
        screen_tab(ansi_tab_cells, attribute);
        break;
    default:
        screen_put(byte, attribute);
        break;
    }
}

// What a command does to the screen; every move stops at its edges.
void carry_out(const AnsiCommand &command)
{
    Rendition &r = feed.rendition;
    int row = playback_screen.row;
    int cell = screen_cursor_cell();
    switch (command.final_byte) {
    case 'H':   // cursor position, row and cell counted from 1
    case 'f':   // horizontal and vertical position, the same
        screen_move_to(command_position(command, 0), command_position(command, 1));
        break;
    case 'A':   // cursor up
        screen_move_to(row - command_count(command), cell);
        break;
    case 'B':   // cursor down, to the bottom row and no further
        screen_move_to(row + command_count(command), cell);
        break;
    case 'C':   // cursor forward
        screen_move_to(row, cell + command_count(command));
        break;
    case 'D':   // cursor back
        screen_move_to(row, cell - command_count(command));
        break;
    case 'J':   // erase in display
        screen_erase_in_display(command_parameter(command, 0), r.attribute);
        break;
    case 'K':   // erase in line
        screen_erase_in_line(command_parameter(command, 0), r.attribute);
        break;
    case 's':   // save cursor position
        screen_save_cursor();
        break;
    case 'u':   // restore cursor position
        screen_restore_cursor();
        break;
    case 'm':   // select graphic rendition
        select_graphic_rendition(r, command);
        break;
    case 't':   // 24-bit colour, as some editors write it
        select_24_bit_colour(r, command);
        break;
    default:    // any other command is consumed without effect
        break;
    }
}

void feed_ansi(unsigned char byte, bool glyph)
{
    // A glyph reaches the parser as a byte that can only be text (and ends
    // any sequence it interrupts), and is then stored as itself.
    unsigned char parsed = glyph ? glyph_stand_in : byte;
    for (;;) {
        // A full row wraps before anything else is read, as the display
        // wrapped right after the 80th character: a control sequence then
        // acts on the new row.
        if (feed.parser.state == AnsiParserState::text)
            screen_finish_wrap(feed.rendition.attribute);
        AnsiStep step = ansi_parse(feed.parser, parsed);
        if (step == AnsiStep::command) {
            carry_out(feed.parser.command);
        } else if (step == AnsiStep::text) {
            if (glyph)
                screen_put(byte, feed.rendition.attribute);
            else
                read_ansi_text(byte);
        } else if (step == AnsiStep::lone_escape) {
            // The ESC before this byte began nothing: it is a character, and
            // this byte is read afresh.
            read_ansi_text(escape);
            continue;
        }
        return;
    }
}

// What a stream format's command does to the screen; every move stops at
// its edges, as ANSI's do.
void act_on_screen(const CellAction &a)
{
    if (a.op != CellPut)
        screen_finish_wrap(a.attribute);
    switch (a.op) {
    case CellPut:
        for (int i = 0; i < a.count; i++)
            screen_put(a.character, a.attribute);
        break;
    case CellCarriageReturn:
        screen_carriage_return();
        break;
    case CellLineFeed:
        screen_new_row(a.attribute);
        break;
    case CellTab:
        screen_tab(ansi_tab_cells, a.attribute);
        break;
    case CellMoveTo:
        screen_move_to(a.row >= 0 ? a.row : playback_screen.row, a.column);
        break;
    case CellMoveBy:
        screen_move_to(playback_screen.row + a.row, screen_cursor_cell() + a.column);
        break;
    case CellClearScreen:
        screen_erase_in_display(2, a.attribute);
        break;
    case CellClearRowEnd:
        screen_erase_in_line(0, a.attribute);
        break;
    }
}

// An image's top rows, as many as the screen has and as wide as it is.
void show_image_top()
{
    layout_prepared_art();
    int columns = canvas_columns < playback_screen.columns ? canvas_columns : playback_screen.columns;
    for (int row = 0; row < screen_rows && row < canvas_rows; row++)
        for (int column = 0; column < columns; column++) {
            const unsigned char *cell = Canvas + static_cast<long long>(row) * canvas_row_bytes + column * 2;
            screen_move_to(row, column);
            screen_put(cell[0], cell[1]);
        }
    screen_move_to(0, 0);
}

}  // namespace

void feed_start(ArtKind kind, bool ice_colours, int columns)
{
    screen_reset(columns);
    feed = {};
    feed.kind = kind;
    reset_rendition(feed.rendition, ice_colours);
    if (is_image_kind(kind))
        show_image_top();
    else
        reset_picture_look();   // nothing of an image played before
    if (is_stream_kind(kind))
        stream_start(feed.stream, kind);
}

void feed_bytes(int from, int to)
{
    if (feed.kind == AnsiArt) {
        for (int position = from; position < to; position++)
            feed_ansi(LoadBuffer[position], load_byte_is_glyph(position));
    } else if (is_stream_kind(feed.kind)) {
        for (int position = from; position < to; position++)
            stream_byte(feed.stream, LoadBuffer[position], act_on_screen);
    } else if (!is_image_kind(feed.kind)) {
        for (int position = from; position < to; position++)
            feed_text(LoadBuffer[position], load_byte_is_glyph(position));
    }
}

void feed_end()
{
    if (is_stream_kind(feed.kind))
        stream_end(feed.stream, act_on_screen);
    // An ESC with nothing after it starts no sequence: it is a character.
    if (feed.kind == AnsiArt && ansi_parser_holds_escape(feed.parser)) {
        feed.parser.state = AnsiParserState::text;
        screen_finish_wrap(feed.rendition.attribute);
        read_ansi_text(escape);
    }
}
