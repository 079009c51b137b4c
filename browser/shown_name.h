#pragma once
// A name as the panel can show it: Linux names are UTF-8 and may be long, the
// panel shows code page 437 characters in 20 + 3 cells.

// Shown in place of a character that code page 437 has no glyph for, and of
// each byte that is not part of valid UTF-8.
constexpr unsigned char placeholder_glyph = 0xFE;
// Shown in the last cell of the name column when the name goes on.
constexpr unsigned char long_name_mark = '~';

// Writes the code page 437 characters of a UTF-8 name into `shown` (room for
// found_name_bytes) and returns how many there are. ASCII bytes stand for
// themselves, control bytes included (they show as glyphs); other characters
// become their code page 437 equivalent or the placeholder.
int shown_characters(const char *name, unsigned char *shown);
