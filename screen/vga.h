#pragma once
// The emulated VGA in colour text mode: text memory, the CRT controller and
// the attribute controller.
// The core reaches it only through the screen verbs; hosts read it to present.
#include "art/palette.h"
#include "screen/screen.h"

constexpr int crt_register_count = 25;
constexpr int crt_cursor_start = 0x0A;   // bit 5 off, or start below end: no cursor
constexpr int crt_cursor_end = 0x0B;
constexpr int attribute_register_count = 21;   // palette 00h to 0Fh, then 10h to 14h
constexpr unsigned char attribute_blink_enable = 0x08;   // bit 3 of the mode control register

struct EmulatedVga {
    unsigned char text_memory[text_memory_bytes];   // cells from B8000h, row-major
    unsigned char crt_index;                        // register selected through 3D4h
    unsigned char crt[crt_register_count];          // CRT controller registers 00h to 18h
    unsigned char attribute_index;                  // last index written to 3C0h, palette source bit included
    bool attribute_data_next;                       // 3C0h takes data next (else an index); reading 3DAh clears it
    unsigned char attribute[attribute_register_count];   // attribute controller registers 00h to 14h
    int columns;                                    // the screen's size in cells (set_screen_size),
    int rows;                                       // 0 before the first mode set: 80 by 25
    PictureFont font;                               // the font the cells are drawn in
    bool own_look;                                  // the picture's own palette and glyphs are loaded
    int look_loads;                                 // counts set_picture_look: a host that saw
                                                    // another count loads them afresh
    bool colours_shown;                             // colour_memory holds the cells' own colours
    unsigned char colour_memory[text_memory_bytes]; // beside text_memory (set_video_colours)
};

extern EmulatedVga vga;

// The colour that attribute colour `colour` (0 to 15) shows now: the
// picture's own while its look is loaded, else the VGA's.
const Rgb &vga_shown_colour(int colour);

// The preset row scan in effect: scan lines (0 to 15) the picture is moved up.
int vga_row_scan();
// The pixel panning in effect: pixels (0 to 8) of a 9-pixel cell the picture
// is moved left; values past 8 shift nothing, as in 9-dot text mode.
int vga_pixel_pan();
// Whether attribute bit 7 blinks (true) or selects bright backgrounds (false).
bool vga_blink_enabled();
// Whether the hardware cursor would show.
bool vga_cursor_visible();
// The cell the cursor stands on, counted from the screen's top-left cell:
// row * columns + column.
int vga_cursor_cell();
// The cursor's first and last scan line within its cell.
int vga_cursor_start_line();
int vga_cursor_end_line();
