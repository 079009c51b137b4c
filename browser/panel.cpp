#include "browser/panel.h"

void clear_list_area()
{
}
