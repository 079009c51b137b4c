#pragma once
// Finding a name as it is typed: a one-line prompt over the panel's bottom
// row, the bar on the first entry that holds the text so far.
#include "browser/list_moves.h"
#include "browser/name_find.h"

// Runs the prompt over the panel shown at `position` until Enter or Esc.
// `text` (find_text_bytes) receives what is typed. Enter keeps the bar where
// the text put it (and the text, for the next match); Esc puts the bar back
// at `position` and empties the text. Returns the position to show.
ListPosition run_find_prompt(ListPosition position, char *text);
