#include "viewer/playback_feed.h"

#include "viewer/art_kind.h"
#include "viewer/playback_screen.h"

namespace {

constexpr unsigned char text_attribute = 0x07;   // light grey on black, as the text layout
constexpr int text_tab_cells = 4;

struct Feed {
    int kind;            // ArtKind of the art being fed
    bool after_return;   // text: the last byte was a CR, so an LF now ends nothing more
};

Feed feed;

// Line ends as the text layout reads them: CR LF, LF and a lone CR each end
// a line; after a full row the wrap comes first, so a line of 80 characters
// and its line end leave an empty row.
void feed_text(unsigned char byte)
{
    bool after_return = feed.after_return;
    feed.after_return = byte == '\r';
    screen_finish_wrap(text_attribute);
    if (byte == '\r' || (byte == '\n' && !after_return))
        screen_new_row(text_attribute);
    else if (byte == '\n')
        return;
    else if (byte == '\t')
        screen_tab(text_tab_cells, text_attribute);
    else
        screen_put(byte, text_attribute);
}

}  // namespace

void feed_start(int kind)
{
    screen_reset();
    feed = {kind, false};
}

void feed_bytes(const unsigned char *bytes, int from, int to)
{
    for (int position = from; position < to; position++)
        feed_text(bytes[position]);
}

void feed_end()
{
}
