#include "viewer/corner_note.h"

#include <cstring>

#include "screen/screen.h"

namespace {

constexpr unsigned char note_attribute = 0x70;   // black on light grey, as the panel's bar
constexpr int held = -1;                         // frames_left of a note that stays

struct CornerNote {
    char text[corner_note_bytes];   // zero-terminated; empty when nothing shows
    int frames_left;                // draws still to come, 0 to corner_note_frames, or held
};

CornerNote note;

void set_note(const char *text, int frames)
{
    std::strncpy(note.text, text, sizeof note.text - 1);
    note.text[sizeof note.text - 1] = 0;
    note.frames_left = frames;
}

}  // namespace

void show_corner_note(const char *text)
{
    set_note(text, corner_note_frames);
}

void hold_corner_note(const char *text)
{
    set_note(text, held);
}

void hide_corner_note()
{
    note.text[0] = 0;
    note.frames_left = 0;
}

void draw_corner_note(unsigned char *row)
{
    if (note.frames_left == 0 || note.text[0] == 0)
        return;
    if (note.frames_left > 0)
        note.frames_left--;
    int columns = screen_size_columns();
    int length = static_cast<int>(std::strlen(note.text));
    if (length > columns)
        length = columns;
    unsigned char *cell = row + 2 * (columns - length);
    for (int i = 0; i < length; i++) {
        cell[2 * i] = static_cast<unsigned char>(note.text[i]);
        cell[2 * i + 1] = note_attribute;
    }
}
