// The list drawn into the panel image: names, extensions, directory markers
// and the highlight bar.
#include "browser/panel.h"

#include <cstring>

#include "browser/catalog.h"
#include "browser/shown_name.h"

unsigned char PanelFrame[frame_bytes];

namespace {

void put_cell(int row, int column, unsigned char character)
{
    unsigned char *cell = &PanelFrame[row * row_bytes + column * 2];
    cell[0] = character;
    cell[1] = list_attribute;
}

// A name of up to 20 characters: the part before a dot goes to the name
// column, what follows each dot that comes after a drawn character starts the
// extension column again, which takes at most three characters. A directory
// or archive name is never split.
void draw_name(int row, const CatalogEntry &entry)
{
    const unsigned char *name = reinterpret_cast<const unsigned char *>(entry.name);
    bool directory = is_folder_kind(entry.kind);
    int k = 0;     // position in the name field, 0 to 20
    int x = -1;    // position in the extension column, 0 to 3; -1 before the first dot
    while (k < catalog_name_field && name[k] != 0 && x < 3) {
        if (x < 0) {
            put_cell(row, name_column + k, name[k]);
        } else {
            put_cell(row, extension_column + x, name[k]);
            x++;
        }
        k++;
        if (!directory && k < catalog_name_field && name[k] == '.') {
            x = 0;
            k++;
        }
    }
}

// A longer name: the part before its last dot as it is when that fits,
// otherwise its first 19 characters and the mark; then the characters after
// its last dot in the extension column.
void draw_long_name(int row, const CatalogEntry &entry)
{
    bool cut = entry.long_name == NameCut;
    int shown = cut ? catalog_name_field - 1 : catalog_name_field;
    for (int k = 0; k < shown && entry.name[k] != 0; k++)
        put_cell(row, name_column + k, static_cast<unsigned char>(entry.name[k]));
    if (cut)
        put_cell(row, name_column + catalog_name_field - 1, long_name_mark);
    if (is_folder_kind(entry.kind))
        return;
    for (int x = 0; x < 3 && entry.long_extension[x] != 0; x++)
        put_cell(row, extension_column + x, static_cast<unsigned char>(entry.long_extension[x]));
}

}  // namespace

void clear_list_area()
{
    for (int row = list_first_row; row < list_first_row + list_rows; row++) {
        for (int column = list_first_column; column <= list_last_column; column++) {
            unsigned char *cell = &PanelTemplate[row * row_bytes + column * 2];
            cell[0] = 0;
            cell[1] = list_attribute;
        }
    }
}

void render_panel(int top, int selected)
{
    std::memcpy(PanelFrame, PanelTemplate, frame_bytes);
    for (int p = 0; p < list_rows; p++) {
        const CatalogEntry &entry = Catalog[top + p];
        int row = list_first_row + p;
        if (is_folder_kind(entry.kind)) {
            put_cell(row, extension_column, '<');
            put_cell(row, extension_column + 1, 'D');
            put_cell(row, extension_column + 2, '>');
        }
        if (entry.long_name != NameInField)
            draw_long_name(row, entry);
        else
            draw_name(row, entry);
    }
    unsigned char *bar = &PanelFrame[(list_first_row + selected - top) * row_bytes];
    for (int column = name_column; column <= list_last_column; column++)
        bar[column * 2 + 1] = bar_attribute;
}

void draw_notice(int row, const char *text)
{
    if (row < 0 || row >= screen_rows)
        return;
    unsigned char *cells = &PanelFrame[row * row_bytes];
    int length = static_cast<int>(std::strlen(text));
    for (int column = 0; column < screen_columns; column++) {
        int at = column - notice_column;
        cells[column * 2] = at >= 0 && at < length ? static_cast<unsigned char>(text[at]) : ' ';
        cells[column * 2 + 1] = bar_attribute;
    }
}

void show_panel(int top, int selected, const char *bottom_line)
{
    render_panel(top, selected);
    if (bottom_line != nullptr && bottom_line[0] != 0)
        draw_notice(shown_rows() - 1, bottom_line);
    std::memcpy(video_memory, PanelFrame, frame_bytes);
}
