// A ring of keystrokes in fixed storage.
#include "screen/key_queue.h"

#include "screen/keys.h"

namespace {

struct KeyQueue {
    int keystrokes[key_queue_capacity];   // ring of keystrokes, oldest at `first`
    int first;                            // index of the oldest, 0 to capacity - 1
    int count;                            // keystrokes queued, 0 to capacity
    bool gone;                            // the input ended; only Esc comes from now on
    bool escape_waiting;                  // once gone: an Esc waits until taken or the next frame
};

KeyQueue queue;

}  // namespace

void key_queue_clear()
{
    queue = {};
}

void key_queue_add(int keystroke)
{
    if (keystroke == no_keystroke || queue.gone || queue.count == key_queue_capacity)
        return;
    queue.keystrokes[(queue.first + queue.count) % key_queue_capacity] = keystroke;
    queue.count++;
}

int key_queue_count()
{
    return queue.count;
}

int key_queue_peek()
{
    if (queue.gone)
        return queue.escape_waiting ? keystroke_escape : no_keystroke;
    return queue.count == 0 ? no_keystroke : queue.keystrokes[queue.first];
}

int key_queue_take()
{
    if (queue.gone) {
        queue.escape_waiting = false;
        return keystroke_escape;
    }
    if (queue.count == 0)
        return no_keystroke;
    int keystroke = queue.keystrokes[queue.first];
    queue.first = (queue.first + 1) % key_queue_capacity;
    queue.count--;
    return keystroke;
}

void key_queue_input_gone()
{
    if (!queue.gone)
        queue.escape_waiting = true;
    queue.gone = true;
    queue.count = 0;
}

bool key_queue_gone()
{
    return queue.gone;
}

void key_queue_next_frame()
{
    if (queue.gone)
        queue.escape_waiting = true;
}
