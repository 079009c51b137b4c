/*
 * Prepares the loaded art for its kind, then lays it out.
 */
#include "app/lay_out.h"

#include "viewer/prepared_art.h"

void lay_out(ArtKind kind, bool forced)
{
    prepare_art(kind, forced);
    layout_prepared_art();
}
