#include "viewer/layout_text.h"

#include "viewer/canvas.h"

namespace {

constexpr unsigned char text_attribute = 0x07;   // light grey on black
constexpr int tab_stop_bytes = 8;                // a stop every 4 cells

void clear_canvas_to_spaces()
{
    for (int offset = 0; offset < canvas_bytes; offset += 2) {
        Canvas[offset] = ' ';
        Canvas[offset + 1] = text_attribute;
    }
}

}  // namespace

void layout_text()
{
    clear_canvas_to_spaces();
    int row = 0;        // Canvas row, 0 to canvas_row_count - 1
    int column = 0;     // byte offset in the row, even, 0 to 160
    int position = 0;   // next byte of LoadBuffer
    while (position < load_length) {
        unsigned char byte = LoadBuffer[position];
        bool cr_lf = byte == '\r' && position + 1 < load_length && LoadBuffer[position + 1] == '\n';
        if (cr_lf || byte == '\n' || column >= canvas_row_bytes) {
            if (row + 1 == canvas_row_count)
                break;   // no room below: the rest of the text is dropped
            row++;
            // At the row end a CR is swallowed by the wrap; any other byte is
            // looked at again on the new row.
            if (byte == '\r')
                position++;
            if (column >= canvas_row_bytes)
                position--;
            column = 0;
        } else if (byte == '\t') {
            column = (column / tab_stop_bytes + 1) * tab_stop_bytes;
        } else {
            Canvas[row * canvas_row_bytes + column] = byte;
            column += 2;
        }
        position++;
    }
    canvas_rows = row + 1;
}
