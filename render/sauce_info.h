#pragma once
// The SAUCE record as text for quince-render --info: one `name: value` line
// a field, code page 437 turned into UTF-8.
#include <cstdio>

#include "art/sauce.h"

// Writes every field of `record`, then one `comment:` line for each comment
// line it holds. Returns 0, or -1 when writing failed.
int write_sauce_info(const SauceRecord &record, std::FILE *out);
