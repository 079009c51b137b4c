#pragma once
// The keystrokes a host has read ahead of the program, oldest first, as the
// BIOS keeps them: one queue for every host, so that a full queue, a peek and
// the end of input behave alike in a terminal and in a window.

constexpr int key_queue_capacity = 16;   // like the BIOS buffer; further keys wait or drop

// Empties the queue and forgets that the input was gone.
void key_queue_clear();
// Queues a keystroke (scan code * 256 + character). Dropped when it is
// no_keystroke, when the queue is full, and once the input is gone.
void key_queue_add(int keystroke);
// Keystrokes queued, 0 to key_queue_capacity.
int key_queue_count();
// The oldest keystroke, left queued; no_keystroke when none waits.
int key_queue_peek();
// Takes the oldest keystroke; no_keystroke when none waits.
int key_queue_take();

// Nobody can type any more: the terminal hung up or the window was closed.
// What was queued is dropped. From now on a take gives Esc at once, and a
// peek sees one Esc a frame: enough to end any loop, and never a flood that
// a loop emptying the keyboard could not get through.
void key_queue_input_gone();
bool key_queue_gone();
// A frame began: once the input is gone, one Esc waits again.
void key_queue_next_frame();
