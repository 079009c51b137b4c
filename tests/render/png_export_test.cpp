// The exported picture, read back with libpng: its size, the exact palette
// colours, blinking cells shown, bright backgrounds with blink disabled, and
// no file at all when the write fails.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/text_screen.h"
#include "pixels/font.h"
#include "render/png_export.h"

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;   // width * height * 3
    unsigned colour(int x, int y) const
    {
        const unsigned char *p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<unsigned>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

bool decode(const std::string &path, Decoded &out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

std::string fresh_directory(const char *name)
{
    std::filesystem::path directory = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory.string();
}

int entries_in(const std::string &directory)
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(directory))
        count++;
    return count;
}

unsigned char cells[40 * row_bytes];

void put(int row, int column, unsigned char character, unsigned char attribute)
{
    cells[row * row_bytes + column * 2] = character;
    cells[row * row_bytes + column * 2 + 1] = attribute;
}

}  // namespace

TEST(PngExport, WritesEveryRowInTheVgaColours)
{
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    std::memset(cells, 0, sizeof cells);
    put(0, 0, 0xDB, 0x06);    // brown block
    put(0, 1, ' ', 0x10);     // blue background
    put(17, 40, 0xDB, 0x8E);  // blinking yellow: shown
    put(39, 79, 0xC4, 0x0F);  // white line in the last row, continued into the ninth column
    std::string directory = fresh_directory("png_colours");
    std::string path = directory + "/out.png";
    ASSERT_EQ(export_png(path.c_str(), cells, screen_columns, 40, vga_font, true), 0);

    Decoded image;
    ASSERT_TRUE(decode(path, image));
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 40 * 16);
    EXPECT_EQ(image.colour(4, 4), 0xAA5500u);
    EXPECT_EQ(image.colour(9 + 4, 4), 0x0000AAu);
    EXPECT_EQ(image.colour(18, 0), 0x000000u);
    EXPECT_EQ(image.colour(40 * 9 + 3, 17 * 16 + 8), 0xFFFF55u);
    EXPECT_EQ(image.colour(79 * 9 + 8, 39 * 16 + 7), 0xFFFFFFu);
    EXPECT_EQ(image.colour(79 * 9 + 8, 39 * 16 + 8), 0x000000u);
    EXPECT_EQ(entries_in(directory), 1) << "no temporary file left beside it";

    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IRGRP, 0u) << "readable like any file the user creates";
}

TEST(PngExport, PicturesCompressedInOnePieceAndStreamedGiveTheSamePixels)
{
    // Up to some 5,800 rows the scan lines are compressed in one piece; a
    // taller picture is streamed. Both decode to the same picture, row for row.
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    const int tall = 6000;
    std::vector<unsigned char> picture(static_cast<size_t>(tall) * row_bytes);
    for (int row = 0; row < tall; row++)
        for (int column = 0; column < 80; column++) {
            picture[static_cast<size_t>(row) * row_bytes + column * 2] = static_cast<unsigned char>((row * 7 + column) % 256);
            picture[static_cast<size_t>(row) * row_bytes + column * 2 + 1] = static_cast<unsigned char>((row + column * 3) % 256);
        }
    std::string directory = fresh_directory("png_two_ways");
    std::string short_path = directory + "/short.png";
    std::string tall_path = directory + "/tall.png";
    ASSERT_EQ(export_png(short_path.c_str(), picture.data(), screen_columns, 100, vga_font, false), 0);
    ASSERT_EQ(export_png(tall_path.c_str(), picture.data(), screen_columns, tall, vga_font, false), 0);
    Decoded short_image;
    Decoded tall_image;
    ASSERT_TRUE(decode(short_path, short_image));
    ASSERT_TRUE(decode(tall_path, tall_image));
    EXPECT_EQ(short_image.height, 100 * 16);
    EXPECT_EQ(tall_image.height, tall * 16);
    ASSERT_EQ(tall_image.width, 720);
    EXPECT_TRUE(std::equal(short_image.rgb.begin(), short_image.rgb.end(), tall_image.rgb.begin()))
        << "the first 100 rows agree";
    // A glyph of the last row as the VGA draws it: character, colours, ninth column.
    Decoded last;
    std::string last_path = directory + "/last.png";
    ASSERT_EQ(export_png(last_path.c_str(), picture.data() + static_cast<size_t>(tall - 1) * row_bytes,
                         screen_columns, 1, vga_font, false),
              0);
    ASSERT_TRUE(decode(last_path, last));
    EXPECT_TRUE(std::equal(last.rgb.begin(), last.rgb.end(),
                           tall_image.rgb.begin() + static_cast<long>(tall - 1) * 16 * 720 * 3));
}

TEST(PngExport, IceColoursShowBitSevenAsABrightBackground)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    put(0, 0, 0xDC, 0xC1);   // blue lower half on light red (iCE) or blinking on red
    std::string path = fresh_directory("png_ice") + "/ice.png";
    struct Case {
        bool blink_enabled;
        unsigned top, bottom;
    };
    for (Case c : {Case{false, 0xFF5555u, 0x0000AAu}, Case{true, 0xAA0000u, 0x0000AAu}}) {
        ASSERT_EQ(export_png(path.c_str(), cells, screen_columns, 1, vga_font, c.blink_enabled), 0);
        Decoded image;
        ASSERT_TRUE(decode(path, image));
        EXPECT_EQ(image.colour(3, 2), c.top) << c.blink_enabled;
        EXPECT_EQ(image.colour(3, 13), c.bottom) << c.blink_enabled;
    }
}

TEST(PngExport, AnEmptyPictureGivesOneBlankRow)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    std::string path = fresh_directory("png_empty") + "/empty.png";
    ASSERT_EQ(export_png(path.c_str(), cells, screen_columns, 0, vga_font, true), 0);
    Decoded image;
    ASSERT_TRUE(decode(path, image));
    EXPECT_EQ(image.height, 16);
}

TEST(PngExport, UnwritableTargetsFailAndLeaveNothing)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    std::string directory = fresh_directory("png_unwritable");
    // A folder in the way of the name: the finished image cannot take it.
    std::string folder = directory + "/taken.png";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(export_png(folder.c_str(), cells, screen_columns, 2, vga_font, true), -1);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(entries_in(directory), 1) << "the temporary file is removed";

    std::string missing = directory + "/no/such/folder/out.png";
    EXPECT_EQ(export_png(missing.c_str(), cells, screen_columns, 2, vga_font, true), -1);
    EXPECT_EQ(entries_in(directory), 1);
}

// Writes with the file size limit at `bytes`, as a full disk would stop them.
int export_with_room_for(const std::string &path, int rows, rlim_t bytes)
{
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = {bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
    int result = export_png(path.c_str(), cells, screen_columns, rows, vga_font, true);
    std::signal(SIGXFSZ, previous);
    setrlimit(RLIMIT_FSIZE, &before);
    return result;
}

TEST(PngExport, AFailedWriteKeepsTheOldPictureAndItsPermissions)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    for (int row = 0; row < 40; row++)
        for (int column = 0; column < 80; column++)
            put(row, column, static_cast<unsigned char>(row * 80 + column), static_cast<unsigned char>(column));
    std::string directory = fresh_directory("png_keep");
    std::string path = directory + "/kept.png";
    ASSERT_EQ(export_png(path.c_str(), cells, screen_columns, 3, vga_font, true), 0);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // Written again: the picture keeps the permissions its owner gave it.
    ASSERT_EQ(export_png(path.c_str(), cells, screen_columns, 2, vga_font, true), 0);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // A write the disk cannot take fails; the picture already there stays whole.
    EXPECT_EQ(export_with_room_for(path, 40, 4096), -1);
    Decoded image;
    ASSERT_TRUE(decode(path, image));
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(entries_in(directory), 1) << "the temporary file is removed";
}

TEST(PngExport, TheLongestNamesExport)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    std::string directory = fresh_directory("png_long_name");
    // 255 bytes, the most a name may have: the temporary name must still fit.
    std::string path = directory + "/" + std::string(251, 'x') + ".png";
    EXPECT_EQ(export_png(path.c_str(), cells, screen_columns, 2, vga_font, true), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(entries_in(directory), 1);
}

TEST(PngExport, ASignalThatEndsTheProgramRemovesTheUnfinishedFile)
{
    ASSERT_TRUE(load_font(console_font_path));
    std::memset(cells, 0, sizeof cells);
    std::string directory = fresh_directory("png_signal");
    std::string path = directory + "/cut.png";
    EXPECT_EXIT(
        {
            // The write runs into a size limit, and the signal that brings
            // becomes a SIGTERM in the middle of the export.
            std::signal(SIGXFSZ, [](int) { raise(SIGTERM); });
            rlimit small;
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
            export_png(path.c_str(), cells, screen_columns, 40, vga_font, true);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(entries_in(directory), 0) << "nothing left behind";
}
