#include "art/prepared_art.h"

#include <cstring>

#include "art/art_end.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/utf8_art.h"

PreparedArt prepared_art;

namespace {

constexpr unsigned char escape = 27;

// Whether the `length` bytes hold a colour sequence: ESC '[', digits and
// ';', then 'm'. Text files that carry one were drawn for an ANSI display.
bool holds_colour_sequence(const unsigned char *bytes, int length)
{
    const unsigned char *at = bytes;
    const unsigned char *end = bytes + length;
    while (at < end) {
        const void *found = std::memchr(at, escape, static_cast<size_t>(end - at));
        if (found == nullptr)
            return false;
        const unsigned char *next = static_cast<const unsigned char *>(found) + 1;
        if (next < end && *next == '[') {
            next++;
            while (next < end && ((*next >= '0' && *next <= '9') || *next == ';'))
                next++;
            if (next < end && *next == 'm')
                return true;
        }
        at = next;
    }
    return false;
}

}  // namespace

ArtKind prepare_art(ArtKind kind, bool forced)
{
    PreparedArt &art = prepared_art;
    if (art.ready)
        return art.layout;
    art.ready = true;
    int length = load_length;
    // A file cut at the load limit did not show its end, where a record would be.
    art.has_sauce = !art.cut && parse_sauce(LoadBuffer, length, art.sauce);
    int record_start = art.has_sauce ? art.sauce.start : length;
    art.ice_colours = art.has_sauce && sauce_asks_ice_colours(art.sauce);
    art.width = picture_width(asked_columns, art.has_sauce ? &art.sauce : nullptr);
    art.font = picture_font_for(art.has_sauce ? &art.sauce : nullptr, font_request);

    art.layout = kind == AnsiArt ? AnsiArt : TextArt;
    int end = length;
    if (art.layout == TextArt) {
        end = text_art_end(LoadBuffer, length, record_start);
        bool record_says_ansi = art.has_sauce && art.sauce.data_type == sauce_data_character &&
                                art.sauce.file_type == sauce_file_ansi;
        if (!forced && (record_says_ansi || holds_colour_sequence(LoadBuffer, end)))
            art.layout = AnsiArt;
    }
    if (art.layout == AnsiArt)
        end = ansi_art_end(LoadBuffer, length, record_start);

    if (is_utf8_art(LoadBuffer, end)) {
        bool marked = false;
        end = decode_utf8_art(LoadBuffer, end, load_glyph_bit_store(), marked);
        if (marked)
            load_glyph_bits = load_glyph_bit_store();
        art.utf8 = true;
    }
    load_length = end;
    return art.layout;
}

void layout_prepared_art()
{
    if (prepared_art.layout == AnsiArt)
        layout_ansi(prepared_art.ice_colours, prepared_art.width.columns);
    else
        layout_text(prepared_art.width.columns);
}
