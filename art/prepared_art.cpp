#include "art/prepared_art.h"

#include <cstring>

#include "art/art_end.h"
#include "art/layout_ansi.h"
#include "art/layout_binary.h"
#include "art/layout_stream.h"
#include "art/layout_text.h"
#include "art/layout_xbin.h"
#include "art/load_buffer.h"
#include "art/picture_look.h"
#include "art/utf8_art.h"

PreparedArt prepared_art;

namespace {

constexpr unsigned char escape = 27;
constexpr unsigned char end_of_file = 0x1A;
constexpr unsigned char sauce_data_binary_text = 5;   // its file type is half the width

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

// The formats of the scene other than text and ANSI art: where their data
// ends, their width, and whether attribute bit 7 is a bright background.
// Binary data ends at the record; DOS's end-of-file mark that editors write
// before a record is dropped where it cannot be data.
void prepare_scene_format(PreparedArt &art, int length, int record_start)
{
    const unsigned char *bytes = LoadBuffer;
    int end = record_start;
    bool mark_before_record = art.has_sauce && end > 0 && bytes[end - 1] == end_of_file;
    switch (art.layout) {
    case XBinArt:
        art.ice_colours = xbin_asks_ice_colours(bytes, end);
        art.width = {xbin_columns(bytes, end), WidthFromFile};
        break;
    case BinaryTextArt:
        // Cells are pairs: an odd byte before the record is the mark.
        if (mark_before_record && end % 2 == 1)
            end--;
        if (art.width.source != WidthAsked)
            art.width = {binary_text_default_columns, WidthDefault};
        if (art.has_sauce && art.sauce.data_type == sauce_data_binary_text) {
            if (art.sauce.file_type > 0 && art.width.source != WidthAsked)
                art.width = {2 * art.sauce.file_type, WidthFromSauce};
            // Binary text keeps the non-blink flag where character art does.
            art.ice_colours = (art.sauce.flags & sauce_flag_non_blink) != 0;
        }
        break;
    case ArtworxArt:
        if (mark_before_record && end % 2 == 0)   // a version byte, then pairs
            end--;
        art.ice_colours = true;   // drawn for bright backgrounds, as their editor showed them
        art.width = {artworx_columns, WidthFromFile};
        break;
    case IceDrawArt:
    case TundraArt:
        // The font and palette stand at the very end; a TundraDraw stream
        // never ends in a lone mark.
        if (mark_before_record)
            end--;
        art.ice_colours = true;
        if (art.layout == IceDrawArt)
            art.width = {icedraw_columns(bytes, end), WidthFromFile};
        break;
    default:   // PCBoard and Avatar are text: they end at the first mark
        end = ansi_art_end(bytes, length, record_start);
        break;
    }
    load_length = end;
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

    art.layout = is_shown_kind(kind) ? kind : TextArt;
    if (!forced) {
        ArtKind announced = art_kind_of_content(LoadBuffer, record_start);
        if (announced != NotArt)
            art.layout = announced;
    }
    if (art.layout != TextArt && art.layout != AnsiArt) {
        prepare_scene_format(art, length, record_start);
        return art.layout;
    }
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
    const PreparedArt &art = prepared_art;
    switch (art.layout) {
    case AnsiArt:
        reset_picture_look();
        layout_ansi(art.ice_colours, art.width.columns);
        break;
    case XBinArt:
        layout_xbin(LoadBuffer, load_length);
        break;
    case BinaryTextArt:
        layout_binary_text(LoadBuffer, load_length, art.width.columns);
        break;
    case ArtworxArt:
        layout_artworx(LoadBuffer, load_length);
        break;
    case IceDrawArt:
        layout_icedraw(LoadBuffer, load_length);
        break;
    case TundraArt:
    case PcboardArt:
    case AvatarArt:
        layout_stream(art.layout, LoadBuffer, load_length, art.width.columns);
        break;
    default:
        reset_picture_look();
        layout_text(art.width.columns);
        break;
    }
}
