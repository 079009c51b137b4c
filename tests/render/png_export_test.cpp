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
#include "pixels/vga_render.h"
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

// The picture's colour numbers as libpng reads them, a byte a pixel, through
// its full reader with the height limit raised past what a picture may have;
// `keep` (first rows, last rows) says which lines to keep, the rest are only
// read. False if libpng finds any fault.
struct Indexed {
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0, palette_size = 0;
    std::vector<unsigned char> head, tail;   // the kept lines
};

bool read_indexed(const std::string &path, png_uint_32 keep, Indexed &out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> line;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.bit_depth = png_get_bit_depth(png, info);
    out.colour_type = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    png_get_PLTE(png, info, &palette, &out.palette_size);
    png_set_packing(png);
    png_read_update_info(png, info);
    line.resize(out.width);
    for (png_uint_32 y = 0; y < out.height; y++) {
        png_read_row(png, line.data(), nullptr);
        if (y < keep)
            out.head.insert(out.head.end(), line.begin(), line.end());
        else if (y >= out.height - keep)
            out.tail.insert(out.tail.end(), line.begin(), line.end());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

bool pngcheck_passes(const std::string &path)
{
    std::string command = "pngcheck -q '" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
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


TEST(PngExport, EveryShapeReadsBackPixelForPixelInLibpngAndPngcheck)
{
    // Pictures of one row, of several rounds of pieces (one ending split
    // unevenly), of an odd width (a last byte holding one pixel), in fonts 8
    // and 9 wide and of other heights: libpng reads each exactly as the
    // rasteriser draws it, and pngcheck finds nothing wrong.
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    struct Case {
        int columns, rows, font_width, font_height;
    } cases[] = {
        {80, 1, 9, 16}, {80, 1501, 9, 16}, {3, 7, 9, 16}, {132, 40, 8, 8}, {80, 90, 9, 32}, {1, 1, 9, 1},
    };
    std::string directory = fresh_directory("png_shapes");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.rows) + " rows, font " +
                     std::to_string(c.font_width) + "x" + std::to_string(c.font_height));
        static Font font;
        font = vga_font;
        font.width = c.font_width;
        font.height = c.font_height;
        for (int character = 0; character < 256; character++)
            for (int line = 16; line < c.font_height; line++)
                font.glyphs[character][line] = static_cast<unsigned char>(character ^ line * 29);
        std::vector<unsigned char> picture(static_cast<size_t>(c.rows) * c.columns * 2);
        for (size_t i = 0; i < picture.size(); i += 2) {
            picture[i] = static_cast<unsigned char>(i / 2 * 7 % 256);
            picture[i + 1] = static_cast<unsigned char>(i / 2 * 13 / 3 % 256);
        }
        std::string path = directory + "/shape.png";
        ASSERT_EQ(export_png(path.c_str(), picture.data(), c.columns, c.rows, font, false), 0);
        EXPECT_TRUE(pngcheck_passes(path));
        png_uint_32 height = static_cast<png_uint_32>(c.rows * c.font_height);
        Indexed image;
        ASSERT_TRUE(read_indexed(path, height, image));
        int width = c.columns * c.font_width;
        ASSERT_EQ(image.width, static_cast<png_uint_32>(width));
        ASSERT_EQ(image.height, height);
        EXPECT_EQ(image.bit_depth, 4);
        EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(image.palette_size, 16);
        std::vector<unsigned char> drawn(static_cast<size_t>(width) * height);
        render_rows(picture.data(), c.columns, c.rows, font, false, drawn.data());
        ASSERT_EQ(image.head.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); i++)
            ASSERT_EQ(image.head[i], drawn[i]) << "pixel " << i % width << ", line " << i / width;
    }
}

TEST(PngExport, APictureOfSeventyThousandRowsExportsAndReadsBack)
{
    // 1,120,000 scan lines: past the million libpng writes by default, within
    // the 100,000 rows a picture may have. Its first and last rows come back.
    ASSERT_TRUE(load_font(console_font_path)) << "install console-data";
    const int rows = 70000;
    std::vector<unsigned char> picture(static_cast<size_t>(rows) * row_bytes, 0);
    picture[0] = 0xDB;
    picture[1] = 0x0C;   // a red block at the top left
    picture[picture.size() - 2] = 0xDB;
    picture[picture.size() - 1] = 0x0E;   // a yellow one at the bottom right
    std::string path = fresh_directory("png_tall") + "/tall.png";
    ASSERT_EQ(export_png(path.c_str(), picture.data(), screen_columns, rows, vga_font, true), 0);
    Indexed image;
    ASSERT_TRUE(read_indexed(path, cell_height, image));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(rows * cell_height));
    ASSERT_EQ(image.head.size(), static_cast<size_t>(screen_width) * cell_height);
    ASSERT_EQ(image.tail.size(), image.head.size());
    EXPECT_EQ(image.head[8 * screen_width + 3], 12);
    EXPECT_EQ(image.head[8 * screen_width + 12], 0);
    EXPECT_EQ(image.tail[8 * screen_width + screen_width - 6], 14);
    EXPECT_EQ(image.tail[8 * screen_width + screen_width - 15], 0);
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
