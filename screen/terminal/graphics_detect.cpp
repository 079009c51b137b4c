// The questions go out together and the device attributes come last: every
// terminal answers those, so a terminal that answers at all ends the wait at
// once, and only one that answers nothing costs the whole wait.
#include "screen/terminal/graphics_detect.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int answer_capacity = 1024;   // bytes of answers held at once

// The cursor is saved first: a terminal that knows no APC strings may
// print part of the kitty query, and that is erased again afterwards.
const char save_cursor[] = "\x1b" "7";
const char erase_stray[] = "\x1b" "8\x1b[K";
// kitty: a 1x1 query that is answered, not shown; then the cell size and
// the device attributes.
const char kitty_question[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
const char size_questions[] = "\x1b[16t\x1b[14t\x1b[c";

long long now_ms()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

void send_all(int output, const char *bytes, int length)
{
    while (length > 0) {
        ssize_t written = write(output, bytes, static_cast<size_t>(length));
        if (written <= 0)
            return;
        bytes += written;
        length -= static_cast<int>(written);
    }
}

// Asks and reads answers until the device attributes arrive or the wait ends.
GraphicsReply ask_terminal(int input, int output, bool ask_kitty, int wait_ms)
{
    GraphicsReply reply = {};
    termios saved;
    if (tcgetattr(input, &saved) != 0)
        return reply;
    // No echo and no line editing: the answers must neither show nor wait
    // for a line end.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(input, TCSANOW, &quiet);
    send_all(output, save_cursor, sizeof save_cursor - 1);
    if (ask_kitty)
        send_all(output, kitty_question, sizeof kitty_question - 1);
    send_all(output, size_questions, sizeof size_questions - 1);
    unsigned char answers[answer_capacity];
    int held = 0;
    long long deadline = now_ms() + wait_ms;
    while (!reply.attributes) {
        long long left = deadline - now_ms();
        if (left <= 0)
            break;
        pollfd waiting = {input, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left)) <= 0)
            continue;
        ssize_t got = read(input, answers + held, static_cast<size_t>(answer_capacity - held));
        if (got <= 0)
            break;
        held += static_cast<int>(got);
        int taken = read_graphics_reply(answers, held, &reply);
        std::memmove(answers, answers + taken, static_cast<size_t>(held - taken));
        held -= taken;
        if (held == answer_capacity)
            held = 0;   // one answer longer than any we asked for: not ours
    }
    send_all(output, erase_stray, sizeof erase_stray - 1);
    tcsetattr(input, TCSANOW, &saved);
    return reply;
}

}  // namespace

int pixel_choice_named(const char *value)
{
    const char *names[] = {"auto", "off", "kitty", "sixel"};
    for (int i = 0; i < 4; i++)
        if (std::strcmp(value, names[i]) == 0)
            return i;
    return -1;
}

bool terminal_never_asked(const char *term, const char *tmux)
{
    if (tmux != nullptr && tmux[0] != 0)
        return true;
    if (term == nullptr)
        return true;
    return std::strcmp(term, "linux") == 0 || std::strncmp(term, "screen", 6) == 0
        || std::strncmp(term, "tmux", 4) == 0;
}

PixelMode pixel_mode_for(PixelChoice choice, const GraphicsReply &reply)
{
    switch (choice) {
    case ChoiceOff:
        return PixelsOff;
    case ChoiceKitty:
        return PixelsKitty;
    case ChoiceSixel:
        return PixelsSixel;
    case ChoiceAuto:
        break;
    }
    if (reply.kitty)
        return PixelsKitty;
    return reply.sixel ? PixelsSixel : PixelsOff;
}

TerminalPixels detect_terminal_pixels(int input, int output, int wait_ms)
{
    TerminalPixels pixels = {PixelsOff, 0, 0, 0, 0};
    const char *named = std::getenv("QUINCE_PIXELS");
    int choice = named != nullptr ? pixel_choice_named(named) : ChoiceAuto;
    if (choice < 0)
        choice = ChoiceAuto;
    if (choice == ChoiceOff)
        return pixels;
    if (choice == ChoiceAuto && terminal_never_asked(std::getenv("TERM"), std::getenv("TMUX")))
        return pixels;
    GraphicsReply reply = ask_terminal(input, output, choice == ChoiceAuto, wait_ms);
    pixels.mode = pixel_mode_for(static_cast<PixelChoice>(choice), reply);
    pixels.cell_width = reply.cell_width;
    pixels.cell_height = reply.cell_height;
    pixels.window_width = reply.window_width;
    pixels.window_height = reply.window_height;
    return pixels;
}
