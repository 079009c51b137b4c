#pragma once
// The web page's host: the screen on the page's canvas, keys from the page.
// The page provides Module.quinceNextKey (the next keystroke it queued, -1
// when none) and Module.quinceShow (an RGBA picture onto its canvas), and
// the console font files under fonts/.

// The next frame is drawn whether or not the screen changed (the page
// cleared its canvas).
void web_host_redraw();
