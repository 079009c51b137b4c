// Start-up and shut-down, in the one order that keeps the screen untouched
// while the first directory is read and leaves the credits behind at the end.
#include "app/run.h"

#include <unistd.h>

#include "browser/browse.h"
#include "browser/catalog.h"
#include "browser/panel.h"
#include "screen/screen.h"

char start_directory[start_directory_bytes];

namespace {

// Each line's text is followed by zero bytes up to the field's end.
const char credit_text[credit_rows][credit_field_bytes] = {
    "quince viewer v0.2",
    "code: tarvok",
    "panel: tevu",
    "quince'2001",
};

}  // namespace

void show_credits()
{
    // Character bytes only: the attributes stay as the mode set left them.
    for (int column = 0; column < credit_field_bytes; column++)
        for (int row = 0; row < credit_rows; row++)
            video_memory[row * row_bytes + column * 2] =
                static_cast<unsigned char>(credit_text[row][column]);
}

void remember_start_directory()
{
    if (getcwd(start_directory, start_directory_bytes) == nullptr)
        start_directory[0] = 0;
}

int run_program(const char *open_first)
{
    clear_list_area();
    scan_directory();
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    browse(open_first);
    set_video_mode(text_mode);
    hide_cursor();
    if (chdir(start_directory) != 0) {
        // Not back where we started; the run ends all the same.
    }
    show_credits();
    return 0;
}
