// libFuzzer entry point: any bytes prepared as a text file (SAUCE record, art
// end, UTF-8, the layout the content asks for), then laid out at the width
// the record gives, or for a third of the inputs at one their length picks.
#include <cstddef>
#include <cstdint>

#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    load_memory(data, static_cast<long long>(size));
    asked_columns = size % 3 == 0 ? 1 + static_cast<int>(size / 3 % 300) : 0;
    prepare_art(TextArt, false);
    const PreparedArt &art = prepared_art;
    if (load_length < 0 || load_length > art.file_length)
        __builtin_trap();
    if (art.has_sauce && (art.sauce.start < 0 || art.sauce.start > art.file_length - sauce_record_bytes ||
                          art.sauce.comment_lines > art.sauce.comment_count))
        __builtin_trap();
    layout_prepared_art();
    if (canvas_rows < 0 || canvas_rows > canvas_row_capacity || canvas_columns != art.width.columns ||
        (art.layout == TextArt && canvas_rows < 1))
        __builtin_trap();
    return 0;
}
