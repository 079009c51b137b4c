#pragma once
// What the viewer knows of the file in LoadBuffer once it is prepared for a
// layout: its SAUCE record, where its art ends, the layout it takes and how
// it asks to be shown. Everything after loading reads it here.
#include "art/art_kind.h"
#include "art/picture_font.h"
#include "art/picture_width.h"
#include "art/sauce.h"

struct PreparedArt {
    bool ready;            // prepare_art has run on the bytes now loaded
    int file_length;       // bytes read from the file or memory, 0 to load_limit_bytes
    bool cut;              // the source was longer than load_limit_bytes: only its start was read
    bool has_sauce;        // `sauce` holds the file's record
    bool ice_colours;      // the record asks for bright backgrounds in place of blink
    bool utf8;             // the art was UTF-8: LoadBuffer now holds it in code page 437
    ArtKind layout;        // the layout the art takes: any shown ArtKind
    PictureWidth width;    // the picture's width and where it came from
    SauceRecord sauce;     // zero when has_sauce is false
    PictureFont font;      // the font, spacing and aspect it is drawn with (record and font_request)
};

extern PreparedArt prepared_art;

// Prepares what load_file, load_memory or load_stream read for the layout
// `kind` (a shown ArtKind, as the name says): reads the SAUCE record, ends
// the art before it and before end-of-file marks, lets a text name with ANSI
// content take the ANSI layout and a signature (XBin, TundraDraw, iCE Draw)
// its own (unless `forced`), and turns UTF-8 text and ANSI art into code
// page 437; settles the picture's width (asked_columns, else the record,
// else what the format's own header or rules give). load_length is then the
// art's length, which is what the layouts read. Returns the layout, also
// kept in prepared_art. Runs once a
// load: a second call only returns the layout.
ArtKind prepare_art(ArtKind kind, bool forced);

// Lays the prepared art out on the Canvas with its layout, at its width.
void layout_prepared_art();
