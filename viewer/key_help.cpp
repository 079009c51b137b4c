// The key lines, in the order they are shown within each section.
#include "viewer/key_help.h"

// Indexed by HelpSection, so the order must follow the enum; a line's section picks its heading
// and column here.
const HelpSectionText help_sections[help_section_count] = {
    {"In the panel", 0},
    {"In a slideshow", 0},
    {"Viewing a file", 1},
    {"During playback", 1},
    {"Anywhere", 0},
};

// A section's lines need not be adjacent: each is drawn under its heading in the order it appears
// here.
const HelpLine help_lines[] = {
    {HelpPanel, "Up Down", "move the bar"},
    {HelpPanel, "PgUp PgDn", "a page of 15 entries"},
    {HelpPanel, "Home End", "first, last entry"},
    {HelpPanel, "Enter Right", "open a file or folder"},
    {HelpPanel, "Backspace Left", "up to the parent folder"},
    {HelpPanel, "/ n", "find a name, the next"},
    {HelpPanel, "s", "slideshow; Esc ends it"},
    {HelpPanel, "Esc q", "quit"},
    {HelpSlideshow, "Right Space", "the next file"},
    {HelpSlideshow, "Left", "the file before"},
    {HelpView, "Up Down j k", "glide one row"},
    {HelpView, "PgUp PgDn", "roll a screenful"},
    {HelpView, "Space f", "a screenful down"},
    {HelpView, "Home End g G", "top, bottom"},
    {HelpView, "p", "play as over a modem"},
    {HelpView, "b", "blink or iCE colours"},
    {HelpView, "i", "the SAUCE record"},
    {HelpView, "Esc Enter q", "back to the panel"},
    {HelpPlayback, "+ -", "faster, slower"},
    {HelpPlayback, "Space", "pause, go on"},
    {HelpPlayback, "End", "the rest at once"},
    {HelpPlayback, "Esc", "stop"},
    {HelpAnywhere, "F1 ?", "this help"},
    {HelpAnywhere, "F11 Alt+Enter", "full screen (quince-vga)"},
};

// Taken from the array's size here, where that size is known, so a new line is counted with no
// other change.
const int help_line_count = sizeof help_lines / sizeof help_lines[0];
