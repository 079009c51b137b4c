#pragma once
// The panel image and the frame built from it and one page of the catalogue.

// Blanks the list area of the panel image; once, at start-up.
void clear_list_area();
