// In the page, console fonts are the page's own copies of Debian's files,
// fetched from fonts/ by their file name the first time a picture asks for
// them and inflated by the browser.
#include "pixels/font_file.h"

#include <emscripten.h>

EM_ASYNC_JS(int, page_read_font, (const char *path, unsigned char *out, int capacity), {
    return await Module.quinceReadFont(UTF8ToString(path), out, capacity);
});

int read_font_file(const char *path, unsigned char *out, int capacity)
{
    return page_read_font(path, out, capacity);
}
