#include "render/art_picture.h"

#include "art/prepared_art.h"

void lay_out_art(ArtKind kind, bool forced)
{
    prepare_art(kind, forced);
    layout_prepared_art();
}

bool blink_enabled_for(int bit_seven)
{
    return bit_seven == BitSevenAsRecorded ? !prepared_art.ice_colours : bit_seven == BitSevenBlink;
}
