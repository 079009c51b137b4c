/*
 * Feeds test bytes to load_memory and reads Canvas rows back, each cell being a character byte
 * followed by its attribute byte, at canvas_row_bytes per row.
 */
#include "canvas_text.h"

#include "art/canvas.h"
#include "art/load_file.h"

void load_bytes(std::string_view bytes)
{
    load_memory(reinterpret_cast<const unsigned char *>(bytes.data()),
                static_cast<long long>(bytes.size()));
}

std::string row_text(int row, unsigned char blank_character, unsigned char blank_attribute)
{
    const unsigned char *cells = Canvas + row * canvas_row_bytes;
    int length = canvas_row_bytes / 2;
    // Only cells matching both the character and the attribute are trimmed; a row that is wholly
    // blank gives "".
    while (length > 0 && cells[(length - 1) * 2] == blank_character &&
           cells[(length - 1) * 2 + 1] == blank_attribute)
        length--;
    std::string text;
    for (int cell = 0; cell < length; cell++)
        text += static_cast<char>(cells[cell * 2]);
    return text;
}

unsigned char attribute_at(int row, int cell)
{
    return Canvas[row * canvas_row_bytes + cell * 2 + 1];
}

std::string letters(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += static_cast<char>('a' + i % 26);
    return text;
}
