#include "browser/catalog.h"

int scan_directory()
{
    return -1;
}
