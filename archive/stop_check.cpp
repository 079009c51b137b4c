/*
 * Keeps one check function and its timing in file-level state: set_archive_stop_check installs it,
 * reset_archive_stop marks when a listing or read began, and archive_stop_wanted asks it only when
 * allowed, latching a true answer.
 */
#include "archive/stop_check.h"

#include "art/now_ms.h"

namespace {

bool (*stop_check)();
int check_after_ms;
long began_ms;         // when the listing or read began
long last_asked_ms;
bool stop_asked;

}  // namespace

void set_archive_stop_check(bool (*check)(), int after_ms)
{
    stop_check = check;
    check_after_ms = after_ms;
    stop_asked = false;
}

bool archive_stop_wanted()
{
    if (stop_asked)
        return true;
    if (stop_check == nullptr)
        return false;
    long now = now_ms();
    // Before after_ms since the reset, or within the interval since the last ask, the check is not
    // called and the answer is false.
    if (now - began_ms < check_after_ms || now - last_asked_ms < stop_check_interval_ms)
        return false;
    last_asked_ms = now;
    stop_asked = stop_check();
    return stop_asked;
}

void reset_archive_stop()
{
    stop_asked = false;
    began_ms = now_ms();
    last_asked_ms = 0;
}
