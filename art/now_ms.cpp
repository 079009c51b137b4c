/*
 * Reads the monotonic clock and folds it into whole milliseconds.
 */
#include "art/now_ms.h"

#include <time.h>

long now_ms()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000;
}
