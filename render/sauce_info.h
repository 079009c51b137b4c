#pragma once
// The SAUCE record as text for quince-render --info: one `name: value` line
// a field, code page 437 turned into UTF-8.
#include <cstdio>

#include "art/picture_width.h"
#include "art/sauce.h"

// Writes every field of `record`, then one `comment:` line for each comment
// line it holds. Returns 0, or -1 when writing failed.
int write_sauce_info(const SauceRecord &record, std::FILE *out);
// The width the picture is laid out at, as `width: N (SOURCE)`, when it is
// not the usual 80 columns; nothing at 80. Returns 0, or -1 when writing failed.
int write_width_info(const PictureWidth &width, std::FILE *out);
