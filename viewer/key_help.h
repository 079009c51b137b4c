#pragma once
// Every key the program answers, as one table: the help box (F1) draws it and
// `quince --help` prints it. A new key is one more line in key_help.cpp.

enum HelpSection { HelpPanel, HelpSlideshow, HelpView, HelpPlayback, HelpAnywhere, help_section_count };

struct HelpSectionText {
    const char *heading;
    int column;            // in the help box: 0 left, 1 right
};

struct HelpLine {
    int section;           // HelpSection
    const char *keys;      // key names, as on the keyboard
    const char *action;    // what they do there, in a few words
};

extern const HelpSectionText help_sections[help_section_count];
extern const HelpLine help_lines[];
extern const int help_line_count;
