// The ANSI layout against its straightforward form: the same Canvas bytes,
// canvas_rows and interpreter state after every layout, whatever the input
// and whatever the layout before it left on the Canvas.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas_text.h"
#include "corpus_path.h"
#include "reference_layout_ansi.h"
#include "art/canvas.h"
#include "art/layout_ansi.h"
#include "art/layout_text.h"
#include "art/load_buffer.h"
#include "art/load_file.h"

namespace {

// What the Canvas held before the layout under test.
enum class Before {
    nothing_new,   // whatever the previous case left
    text,          // a text layout: every cell a space of attribute 7
    tall_ansi,     // an ANSI picture down to the last Canvas row
};

const char *name_of(Before before)
{
    switch (before) {
    case Before::nothing_new:
        return "after the previous case";
    case Before::text:
        return "after a text layout";
    case Before::tall_ansi:
        return "after a tall ANSI layout";
    }
    return "";
}

const std::string tall_picture = "\x1b[1;44m" + letters(300) + "\x1b[3124H" + letters(79) +
                                 "\x1b[1500HX\x1b[3000;79H\x1b[H";

// The first difference from the reference, or "" when there is none.
std::string difference()
{
    if (canvas_rows != reference_canvas_rows)
        return "canvas_rows " + std::to_string(canvas_rows) + ", expected " +
               std::to_string(reference_canvas_rows);
    int rows = canvas_dirty_rows > reference_rows_written ? canvas_dirty_rows : reference_rows_written;
    for (int i = 0; i < rows * canvas_row_bytes; i++) {
        if (Canvas[i] != reference_canvas[i])
            return "Canvas byte " + std::to_string(i) + " (row " +
                   std::to_string(i / canvas_row_bytes) + ") is " + std::to_string(Canvas[i]) +
                   ", expected " + std::to_string(reference_canvas[i]);
    }
    if (!matches_reference())
        return "the interpreter state differs";
    return "";
}

// Prepares the Canvas as `before` says, then lays out `bytes` both ways.
void expect_same_layout(const std::string &bytes, Before before, bool ice_colours = false)
{
    if (before == Before::text) {
        load_bytes("some text\r\n\tand more");
        layout_text();
    } else if (before == Before::tall_ansi) {
        load_bytes(tall_picture);
        layout_ansi();
    }
    load_bytes(bytes);
    layout_ansi(ice_colours);
    reference_layout_ansi(ice_colours);
    EXPECT_EQ(difference(), "") << name_of(before);
}

TEST(LayoutAnsiReference, TrickyInputs)
{
    const std::string huge = "99999999999999999999";
    const std::string cases[] = {
        "",
        "X",
        "\x1b",
        "AB\r",
        "\x1b[",
        "AB\x1b[12;",
        "AB\x1b[1;2;3;4;5;6;7",
        letters(79) + "\x1b[31mXY\x1b[H",
        letters(80) + "\x1b[2CZ",
        letters(80) + "\r\n" + letters(80) + "\x1b",
        letters(80) + "\x1b[B",
        letters(79) + "\t",
        letters(80) + "\tX",
        std::string(11, '\t') + "Y",
        "ab\tc\td" + letters(70) + "\t\t",
        "\x1b[" + huge + ";" + huge + "H",
        "\x1b[" + huge + "C\x1b[" + huge + "DX\x1b[" + huge + "A\x1b[" + huge + "BY",
        "\x1b[2147483647;2147483648m\x1b[4294967296;31mZ",
        "\x1b[1;5;7;31;44;32;33mX\x1b[;;;;;;;mY",
        "\x1b[3124HXYZ\r\nAB\x1b[3124;78HPQRS",
        "\x1b[3130Hxx\x1b[u\x1b[s\x1b[3000Bq",
        "\x1b[3120H" + letters(400),
        "\x1b[3121HX\x1b[H",
        "\x1b[3119HX\x1b[3121HY",
        "\x1b[40HX\x1b[A\x1b[AY\x1b[9999A\x1b[9999DZ",
        "\x1b[5;5H\x1b[s\x1b[H\x1b[2J\x1b[?7h\x1b[uW\x1b[0;0f",
        "\x1b[200B\x1b[HX",
        "\x1b[99999HXYZ\r\nAB\x1b[99999;78HPQRS",
        "\x1b[100005Hxx\x1b[99998HY\x1b[H",
        "\x1b[1;44m \x1b[30;40m \x1b[7m \x1b[5m\x1b[0m",
        "\x1b[12;34H\x1b[1;5;31;44;7mX\x1b[H\x1b[12;34H",
        letters(80) + "\x1b[?7h" + letters(3) + "\x1b]0;t\x07\x1b[5D",
        "\x1b[76Cabcd\x1b[76Cefgh\x1b[76C\x1b[1mijkl",
        "\x1b[40HX\x1b[2JY\x1b[3000HZ\x1b[2J\x1b[2J\x1b[5BW",
        "\x1b[3124HX\x1b[H\x1b[2J",
        "ab\rc\nd\n\r\x1b[5\r\x1b[ 5C\x1b[5 C\x1b[1;?5C\x1b[5\x7f\x1b\x1b[C",
        "\x1b]8;;x\x1b\\A\x1b]0;\xc3\xa9\x1b[31mB\x1b]0;never ends",
        "\x1b[38;5;123;48;5;196mA\x1b[38;2;1;2;3;48;2;250;250;250mB\x1b[38;7m\x1b[48m",
        "\x1b[91;5;7mA\x1b[22;25;27;39;49mB\x1b[1;255;0;0tC\x1b[0;0;0;255tD",
        std::string(30, ';') + "\x1b[" + std::string(30, ';') + "31m" +
            "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;2J",
    };
    for (Before before : {Before::nothing_new, Before::text, Before::tall_ansi, Before::nothing_new}) {
        for (const std::string &bytes : cases) {
            SCOPED_TRACE(testing::PrintToString(bytes));
            expect_same_layout(bytes, before);
            expect_same_layout(bytes, before, true);
        }
    }
}

// Inputs drawn mostly from the bytes the interpreter acts on, one after the
// other, so that each layout starts on what the one before left behind.
TEST(LayoutAnsiReference, GeneratedInputs)
{
    const std::string alphabet =
        "\x1b\x1b\x1b[[[[]0123456789;;;\r\r\n\n\t\tHfABCDsumJtK?xy \xdb\x07\\\x7f";
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 300; round++) {
        std::string bytes;
        size_t length = next() % (round % 10 == 0 ? 20000 : 600);
        for (size_t i = 0; i < length; i++)
            bytes += alphabet[next() % alphabet.size()];
        SCOPED_TRACE("round " + std::to_string(round));
        expect_same_layout(bytes, round % 7 == 0 ? Before::text : Before::nothing_new, round % 2 == 1);
    }
}

TEST(LayoutAnsiReference, EveryCorpusFile)
{
    SKIP_WITHOUT_CORPUS();
    // Files of both kinds: text bytes are fair input to the ANSI layout too.
    const std::string corpus = QUINCE_CORPUS_DIR;
    std::vector<std::string> files;
    for (const char *folder : {"/ans", "/txt"}) {
        DIR *directory = opendir((corpus + folder).c_str());
        ASSERT_NE(directory, nullptr) << "the corpus belongs at " << corpus;
        while (dirent *entry = readdir(directory)) {
            if (entry->d_name[0] != '.')
                files.push_back(corpus + folder + "/" + entry->d_name);
        }
        closedir(directory);
    }
    ASSERT_GT(files.size(), 40u);
    for (Before before : {Before::nothing_new, Before::text, Before::tall_ansi}) {
        for (const std::string &path : files) {
            SCOPED_TRACE(path);
            ASSERT_EQ(load_file(path.c_str()), 0);
            std::string bytes(reinterpret_cast<const char *>(LoadBuffer),
                              static_cast<size_t>(load_length));
            expect_same_layout(bytes, before);
        }
    }
}

}  // namespace
