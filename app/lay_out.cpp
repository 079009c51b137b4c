#include "app/lay_out.h"

#include "viewer/layout_ansi.h"
#include "viewer/layout_text.h"

void lay_out(ArtKind kind)
{
    if (kind == TextArt)
        layout_text();
    else
        layout_ansi();
}
