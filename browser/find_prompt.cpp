#include "browser/find_prompt.h"

#include <cstdio>
#include <cstring>

#include "browser/catalog.h"
#include "browser/panel.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {

constexpr int typed_bytes = find_text_bytes + 8;   // "Find: ", the text and its mark
constexpr int count_bytes = 24;                    // "1000000 names"
constexpr int count_column = 50;               // where the count of matches starts, after the text

// "Find: text_" and, further on, how many entries hold the text.
void show_prompt(ListPosition position, const char *text)
{
    char typed[typed_bytes];
    std::snprintf(typed, sizeof typed, "Find: %s_", text);
    char count[count_bytes];
    int matches = count_entries_holding(text);
    if (text[0] == 0)
        count[0] = 0;
    else if (matches == 0)
        std::snprintf(count, sizeof count, "no name holds it");
    else
        std::snprintf(count, sizeof count, "%d name%s", matches, matches == 1 ? "" : "s");
    // The row shows what fits of it.
    char line[typed_bytes + count_column + count_bytes];
    std::snprintf(line, sizeof line, "%-*s %s", count_column - notice_column, typed, count);
    show_panel(position.top, position.selected, line);
}

// A character the text may hold: printable ASCII and code page 437's
// letters and signs, never a control.
bool typed_character(int key)
{
    return key >= 0x20 && key <= 0xFE && key != 0x7F;
}

}  // namespace

ListPosition run_find_prompt(ListPosition position, char *text)
{
    text[0] = 0;
    ListPosition shown = position;
    for (;;) {
        show_prompt(shown, text);
        int key = read_key();
        int length = static_cast<int>(std::strlen(text));
        if (key == key_enter)
            return shown;
        if (key == key_escape) {
            text[0] = 0;
            return position;
        }
        if (key == key_value_backspace && length > 0)
            text[length - 1] = 0;
        else if (typed_character(key) && length < find_text_bytes - 1) {
            text[length] = static_cast<char>(key);
            text[length + 1] = 0;
        } else {
            continue;
        }
        int found = find_entry(text, 0);
        shown = found >= 0 ? position_around(found, entry_count) : position;
    }
}
