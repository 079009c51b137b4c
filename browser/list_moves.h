#pragma once
// How the keys move the page and the highlight bar over a list of entries.

struct ListPosition {
    int top;          // index of the entry on the first list row, 0 or more
    int selected;     // index of the highlighted entry, top to top + 14
};

// The position after a key (the low 8 bits of a key value) in a list of
// `count` entries. Keys that move nothing, Enter and Esc among them, give the
// position back as it was; in an empty list every key does.
ListPosition move_in_list(ListPosition position, int key, int count);
// The bar on entry `index` of `count`, the page around it as near the middle
// as the list allows.
ListPosition position_around(int index, int count);
