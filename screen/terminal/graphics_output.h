#pragma once
// Bytes for the terminal gathered before they are sent in one write: images
// grow with the terminal's pixels, so the store grows too, up to a ceiling.
// Past it (or out of memory) the store is marked failed and the caller
// sends nothing of it.

constexpr int graphics_output_ceiling = 256 * 1024 * 1024;

struct GraphicsOutput {
    char *bytes;     // null until the first append
    int capacity;
    int used;
    bool failed;     // a piece did not fit: the bytes are incomplete
};

void output_append(GraphicsOutput *out, const char *bytes, int length);
// Appends printf-style text (a short command, under 256 bytes).
void output_format(GraphicsOutput *out, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Empties the store for the next frame, keeping its memory.
void output_clear(GraphicsOutput *out);
