// The movement keys of the panel. Up and Down move the bar by one entry and
// scroll the page when the bar would leave it; Page Up and Page Down move page
// and bar together by a page, the bar stopping at either end of the list.
#include "browser/list_moves.h"

#include "browser/catalog.h"
#include "screen/keys.h"

namespace {

constexpr int page = catalog_page_entries;

int at_most(int value, int limit) { return value < limit ? value : limit; }
int at_least(int value, int limit) { return value > limit ? value : limit; }

}  // namespace

ListPosition move_in_list(ListPosition position, int key, int count)
{
    int top = position.top;
    int selected = position.selected;
    if (count <= 0)
        return position;
    switch (key) {
    case key_up:
        if (selected > 0)
            selected--;
        if (selected < top)
            top = selected;
        break;
    case key_down:
        if (selected < count - 1)
            selected++;
        if (selected >= top + page)
            top++;
        break;
    case key_page_down:
        // A whole page on while more than 25 entries lie from top on; after
        // that the last full page. The first case can leave up to four empty
        // rows below the end of the list.
        if (top < count - 25)
            top += page;
        else
            top = at_least(count - page, 0);
        selected = at_most(selected + page, count - 1);
        break;
    case key_page_up:
        if (top >= page) {
            top -= page;
            selected -= page;
        } else {
            top = 0;
            selected = at_least(selected - page, 0);
        }
        break;
    case key_home:
        top = 0;
        selected = 0;
        break;
    case key_end:
        top = at_least(count - page, 0);
        selected = count - 1;
        break;
    default:
        break;
    }
    return {top, selected};
}

ListPosition move_to_entry(ListPosition position, int index, int count)
{
    if (index < 0 || index >= count)
        return position;
    int top = position.top;
    if (index < top)
        top = index;
    else if (index >= top + page)
        top = index - page + 1;
    return {top, index};
}
