#pragma once
// The rendition's hot path, inline so that a caller's loop over art keeps its
// registers across it: 'm' with the plain values, through one table. Colours
// by number or RGB go out of line, in ansi_rendition.cpp. Include
// viewer/ansi_rendition.h, not this.
#include "art/palette.h"

namespace ansi_rendition_detail {

constexpr int plain_values = 108;   // 'm' values below this act through the table

// What one value of 'm' does: modes = (modes & keep) | set.
struct ModeChange {
    unsigned short keep;
    unsigned short set;
};

struct ModeChanges {
    ModeChange change[plain_values];
    constexpr ModeChanges() : change()
    {
        constexpr unsigned short all = 0xFFFF;
        auto all_but = [](unsigned short bits) { return static_cast<unsigned short>(~bits); };
        for (ModeChange &c : change)
            c = {all, 0};   // any other value does nothing
        // A foreground or background by number ends one by RGB.
        constexpr unsigned short rgb_foreground = rendition_rgb_foreground;
        constexpr unsigned short rgb_background = rendition_rgb_background;
        change[0] = {0, 7};   // all attributes off: light grey on black
        change[1] = {all, rendition_bold};
        change[5] = {all, rendition_blink};
        change[7] = {all, rendition_reverse};
        change[22] = {all_but(rendition_bold), 0};
        change[25] = {all_but(rendition_blink), 0};
        change[27] = {all_but(rendition_reverse), 0};
        change[39] = {all_but(rendition_foreground | rgb_foreground), 7};
        change[49] = {all_but(rendition_background | rgb_background), 0};
        for (int ansi = 0; ansi < 8; ansi++) {
            unsigned short colour = colour_map[ansi];
            // 30-37 dark foregrounds, 90-97 bright ones; bold stays apart.
            change[30 + ansi] = {all_but(rendition_foreground | rgb_foreground), colour};
            change[90 + ansi] = {all_but(rendition_foreground | rgb_foreground),
                                 static_cast<unsigned short>(colour | rendition_bright)};
            change[40 + ansi] = {all_but(rendition_background | rgb_background),
                                 static_cast<unsigned short>(colour << 4)};
        }
    }
};
inline constexpr ModeChanges mode_changes;

inline void compose_attribute(Rendition &r)
{
    unsigned modes = r.modes;
    if (modes & rendition_reverse)
        // The colours trade places; intensity and blink are dropped.
        r.attribute = static_cast<unsigned char>((modes & 7) << 4 | (modes >> 4 & 7));
    else
        r.attribute = static_cast<unsigned char>((modes & 0xFF) | (modes & rendition_bold) >> 5);
    if ((modes & (rendition_rgb_foreground | rendition_rgb_background)) == 0) {
        r.cell_foreground = r.cell_background = 0;
        return;
    }
    unsigned char foreground = modes & rendition_rgb_foreground ? r.foreground_index : 0;
    unsigned char background = modes & rendition_rgb_background ? r.background_index : 0;
    bool reverse = (modes & rendition_reverse) != 0;
    r.cell_foreground = reverse ? background : foreground;
    r.cell_background = reverse ? foreground : background;
}

// 38 (foreground) or 48 (background) with its arguments from parameter `at`
// on. Returns the index of the parameter after them, or the count when
// another kind than 5 or 2 ends the rendition.
int extended_colour(Rendition &r, const AnsiCommand &command, int at, bool foreground);

}  // namespace ansi_rendition_detail

inline void select_graphic_rendition(Rendition &rendition, const AnsiCommand &command)
{
    using namespace ansi_rendition_detail;
    // No parameters count as one 0, which the slot holds.
    int count = command.count > 0 ? command.count : 1;
    unsigned modes = rendition.modes;   // a local: the parameters are read from memory
    int i = 0;
    while (i < count) {
        int value = command.parameter[i++];
        if (value < plain_values) {
            // A table rather than a chain of tests: the values vary from one
            // sequence to the next, and branches on them mispredict.
            const ModeChange &change = mode_changes.change[value];
            modes = (modes & change.keep) | change.set;
            if (value == 38 || value == 48) {   // foreground or background by number or RGB
                rendition.modes = static_cast<unsigned short>(modes);
                i = extended_colour(rendition, command, i, value == 38);
                modes = rendition.modes;
            }
        }
    }
    rendition.modes = static_cast<unsigned short>(modes);
    compose_attribute(rendition);
}
