// libFuzzer entry point: any bytes through the ANSI interpreter, which must
// agree with its straightforward form. Inputs run one after another, so each
// layout starts on the Canvas the one before left. The last input byte's low
// bit asks for iCE colours, so both colour rules are fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "reference_layout_ansi.h"
#include "viewer/canvas.h"
#include "viewer/layout_ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t length = size < load_buffer_bytes ? size : load_buffer_bytes;
    if (length > 0)
        std::memcpy(LoadBuffer, data, length);
    load_length = static_cast<int>(length);
    bool ice_colours = size > 0 && (data[size - 1] & 1) != 0;
    // Rows that this input or the one before can have written: below them
    // both pages are all zero.
    int rows_before = canvas_dirty_rows;
    layout_ansi(ice_colours);
    if (canvas_rows < 0 || canvas_rows > canvas_row_count)
        __builtin_trap();
    reference_layout_ansi(ice_colours);
    int rows = rows_before > canvas_dirty_rows ? rows_before : canvas_dirty_rows;
    if (reference_rows_touched > rows)
        rows = reference_rows_touched;
    if (!matches_reference(rows))
        __builtin_trap();
    return 0;
}
