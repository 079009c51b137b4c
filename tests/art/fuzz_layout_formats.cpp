// libFuzzer entry point: any bytes prepared and laid out as one of the
// scene's other formats (XBin, BinaryText, ArtWorx, iCE Draw, TundraDraw,
// PCBoard, Avatar), the format chosen by the length so that a seed file
// keeps its bytes whole; signatures in the bytes may choose another. Every
// header field, run and cursor move is the file's: the sanitizers catch a
// read or write outside the buffers, and the picture must stay within the
// Canvas.
#include <cstddef>
#include <cstdint>

#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/picture_look.h"
#include "art/prepared_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ArtKind kinds[] = {XBinArt, BinaryTextArt, ArtworxArt, IceDrawArt, TundraArt, PcboardArt, AvatarArt};
    ArtKind kind = kinds[size % 7];
    load_memory(data, static_cast<long long>(size));
    prepare_art(kind, false);
    if (load_length < 0 || load_length > prepared_art.file_length || !is_shown_kind(prepared_art.layout))
        __builtin_trap();
    layout_prepared_art();
    if (canvas_rows < 0 || canvas_rows > canvas_row_capacity || canvas_rows > canvas_dirty_rows)
        __builtin_trap();
    if (picture_look.has_font &&
        (picture_look.font_height < 1 || picture_look.font_height > picture_font_line_limit))
        __builtin_trap();
    return 0;
}
