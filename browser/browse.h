#pragma once
// The browser loop: the panel on screen, answering keys until Esc.

void browse();