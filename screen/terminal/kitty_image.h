#pragma once
// The kitty graphics protocol's commands as we use them: an image sent as
// zlib-compressed RGB in base64 chunks, part of it re-sent in place (the
// root frame edited), a placement showing a source rectangle of it, and
// deletes. Every command asks for no answer (q=2), so nothing comes back
// to be read as keys.
#include "screen/terminal/graphics_output.h"
#include "screen/terminal/picture_rows.h"

constexpr int kitty_chunk_bytes = 4096;   // base64 bytes a command carries at most

// Scan lines `first_line` to first_line + line_count - 1 of `rows`, each
// pixel `scale` by `scale`, as one image: `keys` starts the command ("a=t,i=5"
// to send an image, "a=f,r=1,i=5,x=0,y=32" to draw over part of its frame).
void kitty_send_lines(GraphicsOutput *out, const char *keys, const PictureRows &rows, int first_line,
                      int line_count, int scale);
// Shows image `id` as placement 1 with its top-left at the cursor, which is
// put at terminal cell (row, column) from 0 and stays there; the source
// rectangle is `width` by `height` pixels from `source_y` down.
void kitty_place(GraphicsOutput *out, int id, int row, int column, int source_y, int width, int height);
// Takes image `id` off the screen, keeping its data.
void kitty_hide(GraphicsOutput *out, int id);
// Deletes every image of ours, placements and data.
void kitty_delete_all(GraphicsOutput *out);
constexpr const char kitty_delete_all_bytes[] = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Base64 of `length` bytes into `text` (4 * ceil(length / 3) bytes, padded
// with '=' as kitty requires).
int base64_encode(const unsigned char *bytes, int length, char *text);
