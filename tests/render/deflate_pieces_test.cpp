// Pieces compressed apart and written one after another inflate, through
// zlib, to the bytes they were made of: whatever blocks libdeflate chose
// (stored for noise, fixed for a few bytes, dynamic for the rest) and at the
// levels that choose them differently.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "render/deflate_pieces.h"

namespace {

std::vector<unsigned char> made(const std::string &kind, size_t length)
{
    std::vector<unsigned char> bytes(length);
    unsigned state = 12345;
    for (size_t i = 0; i < length; i++) {
        state = state * 1103515245u + 12345u;
        if (kind == "noise")
            bytes[i] = static_cast<unsigned char>(state >> 16);
        else if (kind == "lines")   // scan lines of a few colours, repeating with changes
            bytes[i] = static_cast<unsigned char>((i % 361 == 0) ? 0 : ((i / 361) % 7 == 0 ? state >> 28 : i % 5 * 0x11));
        else
            bytes[i] = static_cast<unsigned char>("quince "[i % 7]);
    }
    return bytes;
}

// The pieces' bytes joined behind a zlib header, with the whole's Adler-32.
std::vector<unsigned char> joined(const std::vector<std::vector<unsigned char>> &pieces, int level)
{
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(level);
    std::vector<unsigned char> stream = {0x78, 0x9C};
    unsigned long adler = adler32(0, nullptr, 0);
    for (size_t i = 0; i < pieces.size(); i++) {
        std::vector<unsigned char> out(piece_bound(compressor, pieces[i].size()));
        size_t length = compress_piece(compressor, pieces[i].data(), pieces[i].size(), i + 1 == pieces.size(),
                                       out.data(), out.size());
        EXPECT_GT(length, 0u) << "piece " << i;
        stream.insert(stream.end(), out.begin(), out.begin() + static_cast<long>(length));
        if (!pieces[i].empty())   // zlib starts afresh on a null pointer
            adler = adler32(adler, pieces[i].data(), static_cast<uInt>(pieces[i].size()));
    }
    libdeflate_free_compressor(compressor);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<unsigned char>(adler >> shift));
    return stream;
}

}  // namespace

TEST(DeflatePieces, JoinedPiecesInflateToTheWhole)
{
    struct Case {
        const char *name;
        std::vector<std::vector<unsigned char>> pieces;
    } cases[] = {
        {"one piece", {made("lines", 100000)}},
        {"lines in three", {made("lines", 700000), made("lines", 650000), made("lines", 3000)}},
        {"noise between lines", {made("lines", 50000), made("noise", 70000), made("lines", 50000)}},
        {"a few bytes each", {made("text", 1), made("text", 9), made("noise", 3), made("text", 40)}},
        {"an empty piece", {made("text", 500), {}, made("text", 500)}},
    };
    for (int level : {1, 6, 12})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
            std::vector<unsigned char> whole;
            for (const auto &piece : c.pieces)
                whole.insert(whole.end(), piece.begin(), piece.end());
            std::vector<unsigned char> stream = joined(c.pieces, level);
            std::vector<unsigned char> inflated(whole.size() + 1);
            uLongf length = inflated.size();
            ASSERT_EQ(uncompress(inflated.data(), &length, stream.data(), stream.size()), Z_OK);
            ASSERT_EQ(length, whole.size());
            EXPECT_TRUE(std::equal(whole.begin(), whole.end(), inflated.begin()));
        }
}
