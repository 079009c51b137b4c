// libFuzzer entry point: any bytes through the plain-text layout.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "viewer/canvas.h"
#include "viewer/layout_text.h"

// Copies the first load_buffer_bytes of any input into LoadBuffer, lays it out as plain text, and
// traps unless canvas_rows lies between 1 and canvas_row_count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t length = size < load_buffer_bytes ? size : load_buffer_bytes;
    if (length > 0)
        std::memcpy(LoadBuffer, data, length);
    load_length = static_cast<int>(length);
    layout_text();
    if (canvas_rows < 1 || canvas_rows > canvas_row_count)
        __builtin_trap();
    return 0;
}
