#pragma once
// Lays out what LoadBuffer holds by its kind, as the viewer does: the render
// tool's one way to the Canvas, for one file and for a batch.
#include "viewer/art_kind.h"

void lay_out(ArtKind kind);
