// A small program on the window host alone, for the test under Xvfb: it
// shows a known picture, moves it by the row scan one step per key so the
// test can look at each shifted frame, makes one whole smooth step, turns
// blink off in the attribute controller, and reports every key value it
// reads, then ends as the program does.
// With the argument "missing-font" it starts with a font file that is not there.
#include <cstdio>
#include <cstring>

#include "screen/host.h"
#include "screen/screen.h"
#include "screen/window/window_host.h"

namespace {

// Row r of the picture: blank cells on background r % 8, so a shift shows as
// where the colours change. The row below the screen is white on red.
void fill_rows(int first_row)
{
    for (int row = 0; row <= screen_rows; row++)
        for (int column = 0; column < screen_columns; column++) {
            int shown_row = first_row + row;
            unsigned char attribute = row == screen_rows ? 0x4F : static_cast<unsigned char>((shown_row % 8) << 4);
            video_memory[row * row_bytes + column * 2] = ' ';
            video_memory[row * row_bytes + column * 2 + 1] = attribute;
        }
}

// Prints the key value read, so the test sees what each key it sent became.
int report_key()
{
    int key = read_key();
    std::printf("key %d\n", key);
    std::fflush(stdout);
    return key;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "missing-font") == 0)
        return start_window("/nonexistent/default8x16.psf.gz") ? 0 : 1;
    if (!host_start())
        return 1;
    set_video_mode(text_mode);
    hide_cursor();
    map_video_memory();
    fill_rows(0);
    std::printf("showing scan 0\n");
    std::fflush(stdout);
    report_key();

    // The shifted frames of a step, each held until the next key.
    for (int scan = 3; scan <= 15; scan += 3) {
        set_row_scan(scan);
        std::printf("showing scan %d\n", scan);
        std::fflush(stdout);
        report_key();
    }

    // One whole step as the view makes it, a frame per shift, ending one row down.
    for (int scan = 3; scan <= 15; scan += 3) {
        set_row_scan(scan);
        wait_retrace();
    }
    fill_rows(1);
    set_row_scan(0);
    wait_retrace();
    std::printf("showing row 1\n");
    std::fflush(stdout);

    // Bit 7 on the top row, with blink disabled: a bright background, every frame.
    report_key();
    for (int column = 0; column < screen_columns; column++)
        video_memory[column * 2 + 1] |= 0x80;
    set_blink(false);
    wait_retrace();
    std::printf("showing bright backgrounds\n");
    std::fflush(stdout);

    while ((report_key() & 0xFF) != 27) {
    }
    // Closed: every read gives Esc at once, and one Esc waits in each frame,
    // so a loop that empties the keyboard still ends.
    int drained = 0;
    while (key_waiting() && drained < 100) {
        read_key();
        drained++;
    }
    wait_retrace();
    int waiting = key_waiting();
    int again = read_key();
    std::printf("after close drained %d waiting %d key %d\n", drained, waiting != 0, again);
    std::fflush(stdout);

    set_video_mode(text_mode);
    hide_cursor();
    const char *credits[4] = {"probe line one", "probe \x82t\xC4", "", "last"};
    for (int row = 0; row < 4; row++)
        for (int column = 0; credits[row][column] != 0; column++)
            video_memory[row * row_bytes + column * 2] = static_cast<unsigned char>(credits[row][column]);
    host_finish();
    return 0;
}
