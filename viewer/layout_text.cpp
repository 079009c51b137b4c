#include "viewer/layout_text.h"

#include <cstring>

#include "viewer/canvas.h"
#include "viewer/plain_run.h"

namespace {

constexpr unsigned char text_attribute = 0x07;   // light grey on black
constexpr int tab_stop_bytes = 8;                // a stop every 4 cells

void clear_canvas_to_spaces()
{
    canvas_dirty_rows = canvas_row_count;
    for (int offset = 0; offset < canvas_row_bytes; offset += 2) {
        Canvas[offset] = ' ';
        Canvas[offset + 1] = text_attribute;
    }
    // Row 0 done; each copy doubles the cleared part.
    for (int done = canvas_row_bytes; done < canvas_bytes; done *= 2) {
        int copy = done < canvas_bytes - done ? done : canvas_bytes - done;
        std::memcpy(Canvas + done, Canvas, static_cast<size_t>(copy));
    }
}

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

void layout_text()
{
    clear_canvas_to_spaces();
    int row = 0;        // Canvas row, 0 to canvas_row_count - 1
    int column = 0;     // byte offset in the row, even, 0 to 160
    int position = 0;   // next byte of LoadBuffer
    while (position < load_length) {
        // A run of plain characters that fits before the row end: the bulk of any text.
        int run_end = position + (canvas_row_bytes - column) / 2;
        if (run_end > load_length)
            run_end = load_length;
        position = store_plain_run(position, run_end, Canvas + row * canvas_row_bytes,
                                   column, text_attribute, plain_bytes.plain);
        if (position == load_length)
            break;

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
