#pragma once
// Leaving a slow archive at once: the program that shows a listing names a
// check (has the user asked to stop?), and the archive readers ask it while
// they wait on 7-Zip or read through compressed data. Without a check, as in
// the batch export, nothing stops them but their own limits.

// `check` (null for none) is asked from now on, once a listing or a read has
// taken `after_ms` milliseconds (so that keys typed ahead are left to what
// comes after a quick one); true stops what reads.
void set_archive_stop_check(bool (*check)(), int after_ms);
// Asks the check, at most once every stop_check_interval_ms; true once it
// said stop, until the next reset_archive_stop.
bool archive_stop_wanted();
// Forgets a stop asked for: a new listing or read begins.
void reset_archive_stop();

constexpr int stop_check_interval_ms = 20;
