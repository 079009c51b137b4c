#pragma once
// Lays out what LoadBuffer holds as the viewer does (the art found in it,
// its SAUCE record, the layout its name or content asks for), and tells how
// attribute bit 7 is to be drawn: the render tool's way to the picture, for
// one file and for a batch.
#include "art/art_kind.h"

// What attribute bit 7 means: as the file's SAUCE record says, or as chosen.
enum BitSevenChoice { BitSevenAsRecorded, BitSevenIce, BitSevenBlink };

// `forced`: the kind was given, not taken from the name.
void lay_out_art(ArtKind kind, bool forced);
// Whether bit 7 blinks (true) or selects a bright background, for the art
// laid out last.
bool blink_enabled_for(int bit_seven);

struct Font;

// The font the art laid out last is drawn with in images: its font, letter
// spacing and, with --aspect, lines stretched as a 4:3 CRT showed them.
// vga_font must be loaded; it stands in where the font's files cannot be
// read (`missing` tells).
const Font &font_for_picture(bool &missing);
