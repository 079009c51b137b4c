#pragma once
// Lays out what LoadBuffer holds as the viewer does (the art found in it,
// its SAUCE record, the layout its name or content asks for): the render
// tool's one way to the Canvas, for one file and for a batch.
#include "viewer/art_kind.h"

// `forced`: the kind was given, not taken from the name.
void lay_out(ArtKind kind, bool forced);
