#include "art/layout_text.h"

#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/plain_run.h"

namespace {

constexpr unsigned char text_attribute = blank_attribute;   // light grey on black
constexpr int tab_stop_bytes = 8;                // a stop every 4 cells

// Bytes that are always stored as a character, whatever follows them.
struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain()
    {
        for (int byte = 0; byte < 256; byte++)
            plain[byte] = byte != '\r' && byte != '\n' && byte != '\t';
    }
};
constexpr PlainBytes plain_bytes;

}  // namespace

void layout_text(int columns)
{
    canvas_start(' ', text_attribute, columns);
    const int row_bytes = canvas_row_bytes;
    int row = 0;        // Canvas row, 0 to canvas_row_capacity - 1; always taken
    int column = 0;     // byte offset in the row, even, 0 to past the row end (a tab)
    int position = 0;   // next byte of LoadBuffer
    while (position < load_length) {
        // A run of plain characters that fits before the row end: the bulk of any text.
        int run_end = position + (row_bytes - column) / 2;
        if (run_end > load_length)
            run_end = load_length;
        position = store_plain_run(position, run_end, Canvas + row * row_bytes,
                                   column, text_attribute, plain_bytes.plain);
        if (position == load_length)
            break;

        unsigned char byte = LoadBuffer[position];
        // A byte decoded from UTF-8 is a glyph, whatever its code.
        bool control = !load_byte_is_glyph(position);
        bool line_end = control && (byte == '\r' || byte == '\n');
        if (line_end || column >= row_bytes) {
            if (!canvas_reach_row(row + 1))
                break;   // no room below: the rest of the text is dropped
            row++;
            if (column >= row_bytes) {
                // At the row end a CR is swallowed by the wrap; any other
                // byte is looked at again on the new row.
                if (!(control && byte == '\r'))
                    position--;
            } else if (byte == '\r' && position + 1 < load_length && LoadBuffer[position + 1] == '\n' &&
                       !load_byte_is_glyph(position + 1)) {
                position++;   // CR LF is one line end; CR alone ends the line too
            }
            column = 0;
        } else if (control && byte == '\t') {
            column = (column / tab_stop_bytes + 1) * tab_stop_bytes;
        } else {
            Canvas[row * row_bytes + column] = byte;
            column += 2;
        }
        position++;
    }
    canvas_rows = row + 1;
    // The view's window reaches one row past the picture: blank, as the rest.
    canvas_reach_row(row + 1);
}
