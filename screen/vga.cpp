// The emulated VGA: what the BIOS mode set, the cursor shape call, the CRT
// and attribute controller ports and the DPMI mapping achieve on real hardware.
#include "screen/vga.h"

#include <cstring>

#include "art/picture_look.h"
#include "screen/host.h"

EmulatedVga vga;
unsigned char *video_memory;

namespace {

// Mode 3's cursor: scan lines 13 to 14 of a 16-line character row.
constexpr unsigned char default_cursor_start = 0x0D;
constexpr unsigned char default_cursor_end = 0x0E;
constexpr unsigned char cursor_off_start = 0x10;

// Mode 3's attribute controller: the EGA-compatible palette, then mode
// control 0Ch (blink enabled, line graphics in the ninth column), overscan
// 0, all four colour planes, panning 8 (none, in 9-dot text), colour select 0.
constexpr unsigned char mode3_attribute_registers[attribute_register_count] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x0C, 0x00, 0x0F, 0x08, 0x00,
};
constexpr unsigned char attribute_index_mask = 0x1F;
constexpr int palette_register_count = 16;

// 3C0h takes an index and a value in turn; the flip-flop between them is
// reset only by reading 3DAh. The palette registers (00h to 0Fh) take values
// only while the display does not read them, with the palette source bit clear.
void write_attribute_port(unsigned char byte)
{
    if (!vga.attribute_data_next) {
        vga.attribute_index = byte & (attribute_palette_source | attribute_index_mask);
    } else {
        int index = vga.attribute_index & attribute_index_mask;
        bool palette_in_use = index < palette_register_count && (vga.attribute_index & attribute_palette_source);
        if (index < attribute_register_count && !palette_in_use)
            vga.attribute[index] = byte;
    }
    vga.attribute_data_next = !vga.attribute_data_next;
}

}  // namespace

void set_video_mode(int mode)
{
    if (mode != text_mode)
        return;
    for (int offset = 0; offset < text_memory_bytes; offset += 2) {
        vga.text_memory[offset] = blank_character;
        vga.text_memory[offset + 1] = blank_attribute;
    }
    std::memset(vga.crt, 0, sizeof vga.crt);
    vga.crt_index = 0;
    vga.crt[crt_cursor_start] = default_cursor_start;
    vga.crt[crt_cursor_end] = default_cursor_end;
    std::memcpy(vga.attribute, mode3_attribute_registers, sizeof vga.attribute);
    vga.attribute_index = attribute_palette_source;
    vga.attribute_data_next = false;
    vga.columns = screen_columns;
    vga.rows = screen_rows;
    set_picture_font(picture_font_for(nullptr, {}));
    set_picture_look(false);
    host_mode_set();
}

void hide_cursor()
{
    // The start line lies below the last scan line of a row, so nothing shows.
    vga.crt[crt_cursor_start] = cursor_off_start;
    vga.crt[crt_cursor_end] = 0;
}

void show_cursor()
{
    vga.crt[crt_cursor_start] = default_cursor_start;
    vga.crt[crt_cursor_end] = default_cursor_end;
}

void set_cursor_position(int offset)
{
    // The CRT controller counts cells, high byte first.
    int cell = offset / 2;
    write_port(port_crt_index, crt_cursor_location_high);
    write_port(port_crt_data, cell >> 8);
    write_port(port_crt_index, crt_cursor_location_low);
    write_port(port_crt_data, cell & 0xFF);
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
    return rows > screen_size_rows() ? screen_size_rows() : rows;
}

void set_screen_size(int columns, int rows)
{
    auto held = [](int value, int largest) { return value < 1 ? 1 : value > largest ? largest : value; };
    vga.columns = held(columns, largest_screen_columns);
    vga.rows = held(rows, largest_screen_rows);
}

// Zero before the first mode set: the mode's own 80 by 25.
int screen_size_columns()
{
    return vga.columns > 0 ? vga.columns : screen_columns;
}

int screen_size_rows()
{
    return vga.rows > 0 ? vga.rows : screen_rows;
}

void screen_room(int &columns, int &rows)
{
    host_room(columns, rows);
    if (columns < 1 || columns > largest_screen_columns)
        columns = columns < 1 ? 1 : largest_screen_columns;
    if (rows < 1 || rows > largest_screen_rows)
        rows = rows < 1 ? 1 : largest_screen_rows;
}

void set_picture_font(const PictureFont &font)
{
    vga.font = font;
}

void set_picture_look(bool own)
{
    vga.own_look = own;
    vga.look_loads++;
    if (!own)
        vga.colours_shown = false;
}

const Rgb &vga_shown_colour(int colour)
{
    return vga.own_look ? picture_colour(colour) : vga_palette[colour & 15];
}

void set_video_colours(const unsigned char *colours, int bytes)
{
    vga.colours_shown = colours != nullptr;
    if (colours == nullptr)
        return;
    int kept = bytes < text_memory_bytes ? (bytes > 0 ? bytes : 0) : text_memory_bytes;
    std::memcpy(vga.colour_memory, colours, static_cast<size_t>(kept));
    std::memset(vga.colour_memory + kept, 0, static_cast<size_t>(text_memory_bytes - kept));
}

void set_rows_needed(int rows)
{
    host_set_rows_needed(rows);
}

void set_title(const char *name)
{
    host_set_title(name);
}

void set_row_scan(int value)
{
    write_port(port_crt_index, crt_preset_row_scan);
    write_port(port_crt_data, value);
}

void set_blink(bool enabled)
{
    // Read, change one bit, write back: the other bits of the register stay.
    // The index goes in with the palette source bit, or the display blanks.
    read_port(port_input_status);
    write_port(port_attribute, attribute_palette_source | attribute_mode_control);
    int mode = read_port(port_attribute_read);
    read_port(port_input_status);
    write_port(port_attribute, attribute_palette_source | attribute_mode_control);
    write_port(port_attribute, enabled ? mode | attribute_blink_enable : mode & ~attribute_blink_enable);
}

void set_pixel_pan(int pixels)
{
    int held = pixels < 0 ? 0 : pixels > 8 ? 8 : pixels;
    read_port(port_input_status);
    write_port(port_attribute, attribute_palette_source | attribute_pixel_panning);
    write_port(port_attribute, held == 0 ? 8 : held - 1);
}

bool screen_pans_by_pixels()
{
    return host_pans_by_pixels();
}

int read_port(int port)
{
    switch (port) {
    case port_crt_index:
        return vga.crt_index;
    case port_crt_data:
        return vga.crt_index < crt_register_count ? vga.crt[vga.crt_index] : 0xFF;
    case port_input_status:
        vga.attribute_data_next = false;
        return host_in_retrace() ? 0x08 : 0x00;
    case port_attribute:
        return vga.attribute_index;
    case port_attribute_read: {
        int index = vga.attribute_index & attribute_index_mask;
        return index < attribute_register_count ? vga.attribute[index] : 0xFF;
    }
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
    else if (port == port_attribute)
        write_attribute_port(byte);
}

int vga_row_scan()
{
    int scan = vga.crt[crt_preset_row_scan] & 0x1F;
    return scan > 15 ? 15 : scan;
}

int vga_pixel_pan()
{
    int value = vga.attribute[attribute_pixel_panning] & 0x0F;
    return value >= 8 ? 0 : value + 1;
}

bool vga_blink_enabled()
{
    return (vga.attribute[attribute_mode_control] & attribute_blink_enable) != 0;
}

bool vga_cursor_visible()
{
    int start = vga.crt[crt_cursor_start];
    int end = vga.crt[crt_cursor_end] & 0x1F;
    return (start & 0x20) == 0 && (start & 0x1F) <= end && (start & 0x1F) < 16;
}

int vga_cursor_cell()
{
    return vga.crt[crt_cursor_location_high] << 8 | vga.crt[crt_cursor_location_low];
}

int vga_cursor_start_line()
{
    return vga.crt[crt_cursor_start] & 0x1F;
}

int vga_cursor_end_line()
{
    return vga.crt[crt_cursor_end] & 0x1F;
}
