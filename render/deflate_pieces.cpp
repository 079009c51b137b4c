// libdeflate always ends its stream with a final block and says nothing of
// where that block begins, so a piece that must stay open is read back, block
// by block, only far enough to find it: the symbols are decoded and skipped,
// nothing is inflated. That reading costs a few percent of the compressing.
#include "render/deflate_pieces.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int longest_code = 15;       // bits, in any deflate code
constexpr int fast_bits = 10;          // codes up to this long are decoded by one look-up
constexpr int litlen_symbols = 288;
constexpr int distance_symbols = 32;
constexpr int end_of_block = 256;

struct BitReader {
    const unsigned char *data;
    size_t length;   // bytes
    size_t bit;      // the next bit to read
};

bool past_end(const BitReader &reader)
{
    return reader.bit > reader.length * 8;
}

// The next `count` bits (up to 24), first bit lowest, without taking them;
// bits past the end read as 0.
unsigned peek_bits(const BitReader &reader, int count)
{
    size_t byte = reader.bit >> 3;
    std::uint32_t window = 0;
    if (byte + 4 <= reader.length) {
        const unsigned char *at = reader.data + byte;
        window = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                 std::uint32_t{at[3]} << 24;
    } else {
        for (size_t i = 0; byte + i < reader.length; i++)
            window |= std::uint32_t{reader.data[byte + i]} << (8 * i);
    }
    return (window >> (reader.bit & 7)) & ((1u << count) - 1);
}

unsigned take_bits(BitReader &reader, int count)
{
    unsigned bits = peek_bits(reader, count);
    reader.bit += static_cast<size_t>(count);
    return bits;
}

// A canonical Huffman code: a table for the short codes, and the symbols in
// code order for the rest.
struct HuffmanCode {
    std::uint16_t fast[1 << fast_bits];   // symbol << 4 | code length; 0 where the code is longer
    std::uint16_t count[longest_code + 1];
    std::uint16_t symbols[litlen_symbols];
};

unsigned reversed(unsigned code, int length)
{
    unsigned result = 0;
    for (int i = 0; i < length; i++, code >>= 1)
        result = result << 1 | (code & 1);
    return result;
}

// False for lengths no code has (more codes of a length than there is room for).
bool build_code(const unsigned char *lengths, int symbol_count, HuffmanCode &code)
{
    std::memset(code.count, 0, sizeof code.count);
    for (int symbol = 0; symbol < symbol_count; symbol++)
        code.count[lengths[symbol]]++;
    code.count[0] = 0;
    int next[longest_code + 1];       // the next code of each length
    int offset[longest_code + 2];     // where each length's symbols start in code.symbols
    int value = 0;
    offset[1] = 0;
    for (int length = 1; length <= longest_code; length++) {
        value = (value + code.count[length - 1]) << 1;
        next[length] = value;
        if (value + code.count[length] > (1 << length))
            return false;
        offset[length + 1] = offset[length] + code.count[length];
    }
    std::memset(code.fast, 0, sizeof code.fast);
    for (int symbol = 0; symbol < symbol_count; symbol++) {
        int length = lengths[symbol];
        if (length == 0)
            continue;
        code.symbols[offset[length]++] = static_cast<std::uint16_t>(symbol);
        unsigned bits = static_cast<unsigned>(next[length]++);
        if (length > fast_bits)
            continue;
        for (unsigned index = reversed(bits, length); index < (1u << fast_bits); index += 1u << length)
            code.fast[index] = static_cast<std::uint16_t>(symbol << 4 | length);
    }
    return true;
}

// The next symbol, or -1 where no code matches.
int decode(BitReader &reader, const HuffmanCode &code)
{
    unsigned entry = code.fast[peek_bits(reader, fast_bits)];
    if (entry != 0) {
        reader.bit += entry & 15;
        return static_cast<int>(entry >> 4);
    }
    // A longer code: bit by bit, the first code of each length and how many
    // there are place it among the symbols.
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= longest_code; length++) {
        value |= static_cast<int>(take_bits(reader, 1));
        int count = code.count[length];
        if (value - first < count)
            return code.symbols[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

struct BlockCodes {
    HuffmanCode litlen;
    HuffmanCode distance;
};

void fixed_codes(BlockCodes &codes)
{
    unsigned char lengths[litlen_symbols];
    for (int symbol = 0; symbol < litlen_symbols; symbol++)
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    build_code(lengths, litlen_symbols, codes.litlen);
    std::memset(lengths, 5, distance_symbols);
    build_code(lengths, distance_symbols, codes.distance);
}

bool read_dynamic_codes(BitReader &reader, BlockCodes &codes)
{
    static const unsigned char order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int litlen_count = static_cast<int>(take_bits(reader, 5)) + 257;
    int distance_count = static_cast<int>(take_bits(reader, 5)) + 1;
    int length_code_count = static_cast<int>(take_bits(reader, 4)) + 4;
    unsigned char lengths[litlen_symbols + distance_symbols] = {};
    for (int i = 0; i < length_code_count; i++)
        lengths[order[i]] = static_cast<unsigned char>(take_bits(reader, 3));
    HuffmanCode &length_code = codes.distance;   // free until the distances are read
    if (!build_code(lengths, 19, length_code))
        return false;
    int total = litlen_count + distance_count;
    std::memset(lengths, 0, sizeof lengths);
    for (int at = 0; at < total;) {
        int symbol = decode(reader, length_code);
        if (symbol < 0 || past_end(reader))
            return false;
        if (symbol < 16) {
            lengths[at++] = static_cast<unsigned char>(symbol);
            continue;
        }
        if (symbol == 16 && at == 0)
            return false;
        unsigned char repeated = symbol == 16 ? lengths[at - 1] : 0;
        int times = symbol == 16 ? 3 + static_cast<int>(take_bits(reader, 2))
                    : symbol == 17 ? 3 + static_cast<int>(take_bits(reader, 3))
                                   : 11 + static_cast<int>(take_bits(reader, 7));
        if (at + times > total)
            return false;
        while (times-- > 0)
            lengths[at++] = repeated;
    }
    return litlen_count <= 286 && distance_count <= 30 && build_code(lengths, litlen_count, codes.litlen) &&
           build_code(lengths + litlen_count, distance_count, codes.distance);
}

// Skips a compressed block's symbols up to and past its end-of-block code.
bool skip_symbols(BitReader &reader, const BlockCodes &codes)
{
    for (;;) {
        int symbol = decode(reader, codes.litlen);
        if (symbol < 0 || past_end(reader) || symbol > 285)
            return false;
        if (symbol == end_of_block)
            return true;
        if (symbol < end_of_block)
            continue;
        reader.bit += symbol >= 265 && symbol < 285 ? static_cast<size_t>((symbol - 261) / 4) : 0;
        int distance = decode(reader, codes.distance);
        if (distance < 0 || distance > 29)
            return false;
        reader.bit += distance >= 4 ? static_cast<size_t>((distance - 2) / 2) : 0;
    }
}

// The bit where the final block's header starts and the bit just after that
// block; false if the stream does not hold a whole final block.
bool find_final_block(const unsigned char *data, size_t length, size_t &header_bit, size_t &end_bit)
{
    BitReader reader = {data, length, 0};
    BlockCodes codes;
    for (;;) {
        header_bit = reader.bit;
        bool final = take_bits(reader, 1) != 0;
        unsigned type = take_bits(reader, 2);
        if (type == 0) {
            reader.bit = (reader.bit + 7) / 8 * 8;
            unsigned stored = take_bits(reader, 16);
            unsigned check = take_bits(reader, 16);
            if ((stored ^ check) != 0xFFFF)
                return false;
            reader.bit += stored * 8;
        } else if (type == 1) {
            fixed_codes(codes);
            if (!skip_symbols(reader, codes))
                return false;
        } else if (type == 2) {
            if (!read_dynamic_codes(reader, codes) || !skip_symbols(reader, codes))
                return false;
        } else {
            return false;
        }
        if (past_end(reader))
            return false;
        if (final) {
            end_bit = reader.bit;
            return true;
        }
    }
}

}  // namespace

size_t piece_bound(libdeflate_compressor *compressor, size_t length)
{
    // Room for the empty stored block: at most a byte of its header bits and
    // padding, and four bytes of its length.
    return libdeflate_deflate_compress_bound(compressor, length) + 5;
}

size_t compress_piece(libdeflate_compressor *compressor, const unsigned char *in, size_t length, bool last,
                      unsigned char *out, size_t room)
{
    size_t written = libdeflate_deflate_compress(compressor, in, length, out, room);
    if (written == 0 || last)
        return written;
    size_t header_bit = 0, end_bit = 0;
    if (!find_final_block(out, written, header_bit, end_bit))
        return 0;
    size_t aligned = (end_bit + 3 + 7) / 8;   // after the stored block's three header bits, all 0
    if (aligned + 4 > room)
        return 0;
    out[header_bit / 8] &= static_cast<unsigned char>(~(1u << (header_bit % 8)));
    out[end_bit / 8] &= static_cast<unsigned char>((1u << (end_bit % 8)) - 1);
    for (size_t at = end_bit / 8 + 1; at < aligned; at++)
        out[at] = 0;
    static const unsigned char empty_stored_length[4] = {0x00, 0x00, 0xFF, 0xFF};
    std::memcpy(out + aligned, empty_stored_length, 4);
    return aligned + 4;
}
