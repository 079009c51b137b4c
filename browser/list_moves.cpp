// The movement keys of the panel. Up and Down move the bar by one entry and
// scroll the page when the bar would leave it; Page Up and Page Down move page
// and bar together by a page, the bar stopping at either end of the list.
#include "browser/list_moves.h"

#include "art/text_screen.h"
#include "browser/catalog.h"
#include "screen/keys.h"

namespace {

constexpr int page = catalog_page_entries;
// Page Down moves a whole page while more than this many entries lie from
// the top on (the screen's 25 rows, not the list's 15); after that it shows
// the last full page.
constexpr int whole_page_room = screen_rows;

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
        // The first case can leave up to four empty rows below the end of
        // the list.
        if (top < count - whole_page_room)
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

ListPosition position_around(int index, int count)
{
    int top = at_most(index - page / 2, at_least(count - page, 0));
    return {at_least(top, 0), index};
}
