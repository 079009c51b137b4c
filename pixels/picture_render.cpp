/*
 * Draws what the base rasteriser cannot: each scan line is drawn by render_scan_line, then cells
 * with colours of their own, or a bright foreground under a 512-character font, are drawn again
 * over it. render_picture_rows finds each Canvas row's colours by its offset and the high half
 * through high_half_of; render_picture_screen does the same walk over a screen in any font.
 */
#include "pixels/picture_render.h"

#include "art/canvas.h"
#include "art/cell_colours.h"
#include "pixels/font.h"
#include "pixels/picture_glyphs.h"

namespace {

// Line-drawing codes C0h to DFh carry their eighth column into the ninth.
bool continues_ninth_column(unsigned char character)
{
    return character >= 0xC0 && character <= 0xDF;
}

// The colours of one row of the Canvas, or null where it has none.
const unsigned char *colours_of(const unsigned char *row_cells)
{
    // The colours sit at the same offset in CellColours as the cells in Canvas, so rows outside
    // the Canvas have none.
    if (!picture_colours.in_use || CellColours == nullptr || row_cells < Canvas)
        return nullptr;
    long long offset = row_cells - Canvas;
    // Rows past those written have none: with 3 written and 160 bytes a row, offsets from 480 on
    // give null.
    if (offset >= static_cast<long long>(picture_colours.rows_written) * canvas_row_bytes)
        return nullptr;
    return CellColours + offset;
}

}  // namespace

bool picture_has_more_colours()
{
    return picture_colours.in_use;
}

void render_picture_scan_line(const unsigned char *row_cells, const unsigned char *row_colours, int columns,
                              const Font &font, const Font *high_half, int glyph_line, BitSeven bit_seven,
                              unsigned char *pixels)
{
    render_scan_line(row_cells, columns, font, glyph_line, bit_seven, pixels);
    // Nothing of the picture's own to draw, so the base line stands.
    if (row_colours == nullptr && high_half == nullptr)
        return;
    unsigned char background_mask = bit_seven == BitSevenBackground ? 0x0F : 0x07;
    for (int column = 0; column < columns; column++) {
        unsigned char character = row_cells[column * 2];
        unsigned char attribute = row_cells[column * 2 + 1];
        unsigned char own_foreground = row_colours != nullptr ? row_colours[column * 2] : 0;
        unsigned char own_background = row_colours != nullptr ? row_colours[column * 2 + 1] : 0;
        bool high = high_half != nullptr && (attribute & 0x08) != 0;
        // Cells the base line already drew right are left alone.
        if (own_foreground == 0 && own_background == 0 && !high)
            continue;
        // A nonzero own colour wins, so zero means none; a high cell drops bit 3, as 0x1E gives
        // foreground 6 from the second half.
        unsigned char foreground = own_foreground != 0 ? own_foreground : attribute & (high ? 0x07 : 0x0F);
        unsigned char background = own_background != 0 ? own_background : (attribute >> 4) & background_mask;
        const Font &glyphs = high ? *high_half : font;
        unsigned bits = glyphs.glyphs[character][glyph_line];
        // Blinking cells hide their glyph in the hidden phase, as the base line does.
        if ((attribute & 0x80) && bit_seven == BitSevenBlinkHidden)
            bits = 0;
        unsigned char *out = pixels + column * font.width;
        for (int x = 0; x < 8; x++)
            out[x] = (bits & (0x80 >> x)) ? foreground : background;
        if (font.width > 8)
            out[8] = (continues_ninth_column(character) && (bits & 0x01)) ? foreground : background;
    }
}

void render_picture_screen(const unsigned char *text_memory, const unsigned char *colour_memory, int row_scan,
                           BitSeven bit_seven, const Font &font, const Font *high_half, unsigned char *pixels)
{
    // row_scan is in sixteenths of a row: 8 with an 8-line font moves the screen up 4 lines, and
    // 400 lines hold 50 rows.
    int rows = screen_height / font.height;
    int scan = row_scan * font.height / cell_height;
    int width = screen_columns * font.width;
    static const unsigned char blank_row[row_bytes] = {};
    for (int y = 0; y < screen_height; y++) {
        int line = y + scan;
        int row = line / font.height;
        // Rows up to index rows, the row below the last that fits, come from text memory; any
        // further draw blank.
        const unsigned char *cells = row <= rows ? text_memory + row * row_bytes : blank_row;
        const unsigned char *colours = colour_memory != nullptr && row <= rows ? colour_memory + row * row_bytes : nullptr;
        render_picture_scan_line(cells, colours, screen_columns, font, high_half, line % font.height, bit_seven,
                                 pixels + y * width);
    }
}

void render_picture_rows(const unsigned char *cells, int columns, int row_count, const Font &font,
                         bool blink_enabled, unsigned char *pixels)
{
    BitSeven bit_seven = blink_enabled ? BitSevenBlinkShown : BitSevenBackground;
    // Null unless the font is the picture's own with a second half.
    const Font *high_half = high_half_of(font);
    int width = columns * font.width;
    for (int row = 0; row < row_count; row++) {
        // Offsets are widened so large pictures do not overflow int.
        const unsigned char *row_cells = cells + static_cast<long long>(row) * 2 * columns;
        const unsigned char *row_colours = colours_of(row_cells);
        // Rows with nothing of their own go straight to render_rows.
        if (row_colours == nullptr && high_half == nullptr) {
            render_rows(row_cells, columns, 1, font, blink_enabled, pixels + static_cast<long long>(row) * font.height * width);
            continue;
        }
        for (int line = 0; line < font.height; line++)
            render_picture_scan_line(row_cells, row_colours, columns, font, high_half, line, bit_seven,
                                     pixels + (static_cast<long long>(row) * font.height + line) * width);
    }
}
