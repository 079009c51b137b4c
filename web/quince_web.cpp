// The page's module: the art library, the view and the web host, reached from
// the page's script. The page holds a file's bytes and asks for the view,
// which reads them as a file is read and runs until Esc, Enter or q as it
// does in the window; the tests ask for the layout alone and read the Canvas.
#include <emscripten.h>

#include "art/art_kind.h"
#include "art/canvas.h"
#include "art/load_file.h"
#include "art/prepared_art.h"
#include "screen/host.h"
#include "screen/screen.h"
#include "viewer/view.h"

namespace {

// The page's bytes of the file being opened, the next `room` of them into
// `into`: how many (0 at their end).
EM_JS(long, page_read_part, (unsigned char *into, long room), { return Module.quinceReadPart(into, room); });

long read_page_bytes(void *, unsigned char *into, long room)
{
    return page_read_part(into, room);
}

// A name that is no art name still shows, as plain text: the user chose it.
ArtKind lay_out(const char *name)
{
    ArtKind kind = art_kind_of_name(name);
    bool forced = kind == NotArt;
    load_stream(read_page_bytes, nullptr);
    kind = prepare_art(forced ? TextArt : kind, forced);
    layout_prepared_art();
    return kind;
}

}  // namespace

extern "C" {

// Loads the VGA font and sets the text mode: false when the font cannot be had.
EMSCRIPTEN_KEEPALIVE int web_start()
{
    if (!host_start())
        return 0;
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    return 1;
}

// Whether the name is one the panel lists as art: 0 text, 1 ANSI, 2 neither.
EMSCRIPTEN_KEEPALIVE int web_art_kind(const char *name)
{
    return art_kind_of_name(name);
}

// Lays out the page's bytes as the file `name`: the Canvas's rows.
EMSCRIPTEN_KEEPALIVE int web_lay_out(const char *name)
{
    lay_out(name);
    return canvas_rows;
}

EMSCRIPTEN_KEEPALIVE unsigned char *web_canvas()
{
    return Canvas;
}

// Bytes a Canvas row takes: twice the picture's width.
EMSCRIPTEN_KEEPALIVE int web_canvas_row_bytes()
{
    return canvas_row_bytes;
}

// Shows the page's bytes as the file `name` until the user leaves it.
EMSCRIPTEN_KEEPALIVE void web_view(const char *name)
{
    lay_out(name);
    run_view();
}

}  // extern "C"
