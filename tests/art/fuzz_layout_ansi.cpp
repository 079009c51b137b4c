// libFuzzer entry point: any bytes prepared as an ANSI file (SAUCE record,
// art end, UTF-8) through the ANSI interpreter, which must agree with its
// straightforward form. Inputs run one after another, so each layout starts
// on the Canvas the one before left. An odd length asks for iCE colours
// besides the record, so both colour rules are fuzzed; a third of the inputs
// are laid out at a width their length picks, the rest at the record's.
#include <cstddef>
#include <cstdint>

#include "reference_layout_ansi.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    load_memory(data, static_cast<long long>(size));
    asked_columns = size % 3 == 0 ? 1 + static_cast<int>(size / 3 % 300) : 0;
    prepare_art(AnsiArt, true);
    if (load_length < 0 || load_length > prepared_art.file_length)
        __builtin_trap();
    bool ice_colours = prepared_art.ice_colours || size % 2 == 1;
    layout_ansi(ice_colours, prepared_art.width.columns);
    if (canvas_rows < 0 || canvas_rows > canvas_row_capacity)
        __builtin_trap();
    reference_layout_ansi(ice_colours);
    if (!matches_reference())
        __builtin_trap();
    return 0;
}
