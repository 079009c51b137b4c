#pragma once
// Whether the terminal shows pixels, asked once before the first frame:
// QUINCE_PIXELS (auto, kitty, sixel or off; --pixels sets it) may decide;
// otherwise the terminal is asked and given a short, bounded time to answer.
// Terminals that cannot pass the question on (the Linux console, tmux and
// screen) are not asked at all and keep text cells.
#include "screen/terminal/graphics_reply.h"

constexpr int graphics_answer_wait_ms = 500;   // the longest start-up wait for answers

enum PixelMode {
    PixelsOff = 0,     // text cells, as the terminal draws them
    PixelsKitty = 1,   // the kitty graphics protocol
    PixelsSixel = 2,   // DEC sixel graphics
};

enum PixelChoice {
    ChoiceAuto = 0,
    ChoiceOff = 1,
    ChoiceKitty = 2,
    ChoiceSixel = 3,
};

// The choice a value of QUINCE_PIXELS (or --pixels) names; -1 for anything else.
int pixel_choice_named(const char *value);
// Whether the terminal is to be left unasked: TERM linux, or tmux and screen
// (TERM screen* or tmux*, or TMUX set), which swallow the questions.
bool terminal_never_asked(const char *term, const char *tmux);
// The mode that the choice and what the terminal answered give.
PixelMode pixel_mode_for(PixelChoice choice, const GraphicsReply &reply);

struct TerminalPixels {
    PixelMode mode;
    int cell_width;    // a cell's size in pixels as the terminal answered, 0 when unknown
    int cell_height;
    int window_width;  // the text area's size in pixels as answered, 0 when unknown
    int window_height;
};

// Decides the mode for the terminal on `input` and `output` (in the mode
// it was found in; set back before returning), asking it when need be and
// waiting at most `wait_ms` for the answers.
TerminalPixels detect_terminal_pixels(int input, int output, int wait_ms);
