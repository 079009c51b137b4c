#include "browser/browse.h"

#include "screen/keys.h"
#include "screen/screen.h"

void browse()
{
    while ((read_key() & 0xFF) != key_escape) {
    }
}
