// The emulated VGA: what the BIOS mode set, the cursor shape call, the CRT
// controller ports and the DPMI mapping achieve on real hardware.
#include "screen/vga.h"

#include <cstring>

#include "screen/host.h"

EmulatedVga vga;
unsigned char *video_memory;

namespace {

// Mode 3's cursor: scan lines 13 to 14 of a 16-line character row.
constexpr unsigned char default_cursor_start = 0x0D;
constexpr unsigned char default_cursor_end = 0x0E;
constexpr unsigned char cursor_off_start = 0x10;

}  // namespace

void set_video_mode(int mode)
{
    if (mode != text_mode)
        return;
    for (int offset = 0; offset < text_memory_bytes; offset += 2) {
        vga.text_memory[offset] = ' ';
        vga.text_memory[offset + 1] = blank_attribute;
    }
    std::memset(vga.crt, 0, sizeof vga.crt);
    vga.crt_index = 0;
    vga.crt[crt_cursor_start] = default_cursor_start;
    vga.crt[crt_cursor_end] = default_cursor_end;
    host_mode_set();
}

void hide_cursor()
{
    // The start line lies below the last scan line of a row, so nothing shows.
    vga.crt[crt_cursor_start] = cursor_off_start;
    vga.crt[crt_cursor_end] = 0;
}

void map_video_memory()
{
    video_memory = vga.text_memory;
}

void wait_retrace()
{
    host_wait_frame();
}

int shown_rows()
{
    int rows = host_shown_rows();
    if (rows < 1)
        return 1;
    return rows > screen_rows ? screen_rows : rows;
}

void set_rows_needed(int rows)
{
    host_set_rows_needed(rows);
}

void set_row_scan(int value)
{
    write_port(port_crt_index, crt_preset_row_scan);
    write_port(port_crt_data, value);
}

int read_port(int port)
{
    switch (port) {
    case port_crt_index:
        return vga.crt_index;
    case port_crt_data:
        return vga.crt_index < crt_register_count ? vga.crt[vga.crt_index] : 0xFF;
    case port_input_status:
        return host_in_retrace() ? 0x08 : 0x00;
    default:
        return 0xFF;   // nothing answers: the bus floats high
    }
}

void write_port(int port, int value)
{
    unsigned char byte = static_cast<unsigned char>(value);
    if (port == port_crt_index)
        vga.crt_index = byte & 0x1F;
    else if (port == port_crt_data && vga.crt_index < crt_register_count)
        vga.crt[vga.crt_index] = byte;
}

int vga_row_scan()
{
    int scan = vga.crt[crt_preset_row_scan] & 0x1F;
    return scan > 15 ? 15 : scan;
}

bool vga_cursor_visible()
{
    int start = vga.crt[crt_cursor_start];
    int end = vga.crt[crt_cursor_end] & 0x1F;
    return (start & 0x20) == 0 && (start & 0x1F) <= end && (start & 0x1F) < 16;
}
