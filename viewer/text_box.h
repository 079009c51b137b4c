#pragma once
// A framed box drawn into the text memory over what the screen shows, in the
// panel's colours: the help box and the SAUCE box. Nothing is written outside
// the box or the screen.

// The panel's colours: dark grey frame, light green headings, white labels
// and keys, light grey text.
constexpr unsigned char box_border_attribute = 0x08;
constexpr unsigned char box_heading_attribute = 0x0A;
constexpr unsigned char box_label_attribute = 0x0F;
constexpr unsigned char box_text_attribute = 0x07;

struct TextBox {
    int top;      // screen row of the top edge
    int left;     // screen column of the left edge
    int width;    // cells, edges included, at most 80 and the screen's width
    int height;   // rows, edges included, at most 25
};

// The width of a box whose longest line of text takes `content` cells: the
// frame, a blank cell inside it on either side, and room for the bottom line.
int box_width_for(int content);
// A box of `width` by `height` cells (each held to the screen's size),
// centred in the rows the host shows and across the screen, however wide.
TextBox centred_box(int width, int height);
// The frame, the inside blank, `title` centred in the top edge and the line
// that says any key closes the box centred in the bottom edge.
void draw_box_frame(const TextBox &box, const char *title);
// `text` (code page 437 bytes, NUL-terminated) from `column` of box row `row`,
// cut where it would reach the right edge.
void put_box_text(const TextBox &box, int row, int column, const char *text, unsigned char attribute);
