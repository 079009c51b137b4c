#pragma once
// The web page's host: the screen on the page's canvas, keys from the page.
// The page provides Module.quinceNextKey (the next keystroke it queued, -1
// when none), Module.quinceShow (an RGBA picture onto its canvas),
// Module.quincePause (a promise kept after that many milliseconds) and
// Module.quinceReadFont (a font file's bytes), its console fonts under fonts/.

// The next frame is drawn whether or not the screen changed (the page
// cleared its canvas).
void web_host_redraw();
