// libFuzzer entry point: any bytes through the ANSI interpreter, which must
// agree with its straightforward form. Inputs run one after another, so each
// layout starts on the Canvas the one before left.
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
    layout_ansi();
    if (canvas_rows < 0 || canvas_rows > canvas_row_count)
        __builtin_trap();
    reference_layout_ansi();
    if (!matches_reference())
        __builtin_trap();
    return 0;
}
