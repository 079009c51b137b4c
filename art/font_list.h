#pragma once
// The programs' font options: --font NAME, --8px, --9px, --aspect and
// --list-fonts, shared by quince, quince-vga and quince-render.
#include <cstdio>

// --font NAME into font_request. False, with a line on standard error naming
// `program`, when we know no font of that name.
bool request_font_named(const char *program, const char *name);
// --list-fonts: every family we know, its cell, its code pages and each file
// its glyphs come from (Debian package, path, installed or missing).
void write_font_list(std::FILE *out);
