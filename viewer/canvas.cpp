/*
 * Defines the storage declared in canvas.h; as globals, all start zeroed.
 */
#include "viewer/canvas.h"

unsigned char LoadBuffer[load_buffer_bytes];
int load_length;
unsigned char Canvas[canvas_bytes];
int canvas_rows;
int canvas_dirty_rows;
