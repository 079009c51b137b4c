#pragma once
// The emulated VGA in colour text mode: text memory and the CRT controller.
// The core reaches it only through the screen verbs; hosts read it to present.
#include "screen/screen.h"

constexpr int crt_register_count = 25;
constexpr int crt_cursor_start = 0x0A;   // bit 5 off, or start below end: no cursor
constexpr int crt_cursor_end = 0x0B;

struct EmulatedVga {
    unsigned char text_memory[text_memory_bytes];   // cells from B8000h, row-major
    unsigned char crt_index;                        // register selected through 3D4h
    unsigned char crt[crt_register_count];          // CRT controller registers 00h to 18h
};

extern EmulatedVga vga;

// The preset row scan in effect: scan lines (0 to 15) the picture is moved up.
int vga_row_scan();
// Whether the hardware cursor would show.
bool vga_cursor_visible();
// The cell the cursor stands on, counted from the screen's top-left cell:
// row * 80 + column.
int vga_cursor_cell();
// The cursor's first and last scan line within its cell.
int vga_cursor_start_line();
int vga_cursor_end_line();
