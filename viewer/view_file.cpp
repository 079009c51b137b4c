#include "viewer/view_file.h"

void view_file(const char *, int)
{
}
