#pragma once
// DEC sixel images of the 16 VGA colours. Colours go out as whole percents,
// as sixel defines them, so 55h and AAh come back one level off (85 as 84,
// 170 as 171) in every sixel terminal.
#include "screen/terminal/graphics_output.h"

// Output lines `first_line` to first_line + line_count - 1 of a picture of
// colour numbers `width` wide, each pixel drawn `scale` by `scale` (output
// line y shows picture line y / scale), as one sixel image drawn at the
// cursor. Pixels it does not set stay as they were.
void sixel_send_lines(GraphicsOutput *out, const unsigned char *colours, int width, int first_line,
                      int line_count, int scale);
// The percent a colour level 0 to 255 is sent as.
int sixel_percent(int level);
