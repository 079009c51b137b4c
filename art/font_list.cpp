/*
 * Turns a --font name into the shared font request, printing a hint when the name is unknown, and
 * lists every family with its cell, maps and glyph files.
 */
#include "art/font_list.h"

#include <unistd.h>

#include "art/code_pages.h"
#include "art/font_faces.h"
#include "art/picture_font.h"
#include "art/usage_hint.h"

bool request_font_named(const char *program, const char *name)
{
    FontFace face;
    if (!font_face_named(name, face)) {
        print_usage_hint(program, "no font of that name (--list-fonts names them):", name);
        return false;
    }
    // Records that a face was named, beside the face itself.
    font_request.face_given = true;
    font_request.face = face;
    return true;
}

void write_font_list(std::FILE *out)
{
    std::fprintf(out, "Fonts by their SAUCE names; an IBM font also as \"NAME nnn\" for code page nnn.\n");
    for (int family = 0; family < font_family_count; family++) {
        const FontFamilyInfo &info = font_families[family];
        std::fprintf(out, "\n%-20s %dx%d  ", info.name, info.width, info.height);
        if (info.ibm) {
            std::fprintf(out, "code pages");
            // MapLatin1 follows every IBM code page in CharacterMap, so stopping before it lists
            // each IBM map from MapCp437 through MapCp869.
            for (int map = 0; map < MapLatin1; map++)
                std::fprintf(out, " %s", character_map_name(map));
        } else {
            std::fprintf(out, "%s", character_map_name(MapLatin1));
        }
        std::fprintf(out, "\n");
        if (info.stand_in != nullptr)
            std::fprintf(out, "  stand-in: %s\n", info.stand_in);
        for (int index = 0; index < info.file_count; index++) {
            const FontFile &file = info.files[index];
            // Installed means readable by this process now, tested with access; nothing is opened.
            std::fprintf(out, "  %-20s %s (%s)\n", file.package, file.path,
                         access(file.path, R_OK) == 0 ? "installed" : "missing");
        }
    }
}
