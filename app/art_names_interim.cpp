/*
 * Tests whether a name holds a text or ANSI art extension anywhere in it, by substring.
 */
#include "app/art_names_interim.h"

#include <cstring>

bool is_text_art_name(const char *name)
{
    return std::strstr(name, ".asc") || std::strstr(name, ".txt") || std::strstr(name, ".nfo") ||
           std::strstr(name, ".cpp");
}

bool is_ansi_art_name(const char *name)
{
    return std::strstr(name, ".ans") != nullptr;
}
