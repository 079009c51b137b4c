// Code sizes grow and the table is cleared exactly where giflib's encoder
// does it (a new size once the next free code needs it; a clear when code
// 4095 would be next), so that every decoder reads what giflib's files hold.
#include "render/gif_lzw.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int colour_bits = 4;                       // the minimum code size: 16 colours
constexpr int colours = 1 << colour_bits;
constexpr int clear_code = colours;
constexpr int end_code = colours + 1;
constexpr int first_free_code = colours + 2;
constexpr int code_limit = 4095;                     // the table is cleared before this code is given out
constexpr int longest_code_bits = 12;
constexpr int no_code = 0;                           // a child slot not taken: code 0 is a colour, never a child
constexpr int sub_block_bytes = 255;

struct LzwEncoder {
    // children[code][colour]: the code of that string followed by that
    // colour, or no_code.
    std::uint16_t children[code_limit + 1][colours];
    int next_code;
    int code_bits;
    int prefix;          // the string read so far, or -1 before the first pixel
    std::uint32_t bits;  // bits not yet in whole bytes, the first lowest
    int bit_count;
    unsigned char block[sub_block_bytes];
    int block_length;
    FILE *file;
    long written;   // bytes since lzw_begin
    bool failed;
};

LzwEncoder encoder;

void flush_block()
{
    if (encoder.block_length == 0)
        return;
    unsigned char length = static_cast<unsigned char>(encoder.block_length);
    if (std::fwrite(&length, 1, 1, encoder.file) != 1 ||
        std::fwrite(encoder.block, 1, static_cast<size_t>(encoder.block_length), encoder.file) !=
            static_cast<size_t>(encoder.block_length))
        encoder.failed = true;
    encoder.written += 1 + encoder.block_length;
    encoder.block_length = 0;
}

void put_byte(unsigned char byte)
{
    encoder.block[encoder.block_length++] = byte;
    if (encoder.block_length == sub_block_bytes)
        flush_block();
}

void put_code(int code)
{
    encoder.bits |= static_cast<std::uint32_t>(code) << encoder.bit_count;
    encoder.bit_count += encoder.code_bits;
    while (encoder.bit_count >= 8) {
        put_byte(static_cast<unsigned char>(encoder.bits));
        encoder.bits >>= 8;
        encoder.bit_count -= 8;
    }
}

void clear_table()
{
    std::memset(encoder.children, 0, sizeof encoder.children[0] * first_free_code);
    encoder.next_code = first_free_code;
    encoder.code_bits = colour_bits + 1;
}

// Emits the string read so far; the code after it extends it by `colour`.
void emit_prefix(int colour)
{
    put_code(encoder.prefix);
    if (encoder.next_code >= (1 << encoder.code_bits) && encoder.code_bits < longest_code_bits)
        encoder.code_bits++;
    if (encoder.next_code >= code_limit) {
        put_code(clear_code);
        clear_table();
    } else {
        int code = encoder.next_code++;
        encoder.children[encoder.prefix][colour] = static_cast<std::uint16_t>(code);
        std::memset(encoder.children[code], 0, sizeof encoder.children[code]);
    }
}

}  // namespace

void lzw_begin(FILE *file)
{
    encoder.file = file;
    encoder.failed = false;
    encoder.written = 2;   // the minimum code size, and the terminator at the end
    encoder.bits = 0;
    encoder.bit_count = 0;
    encoder.block_length = 0;
    encoder.prefix = -1;
    unsigned char minimum_code_size = colour_bits;
    if (std::fwrite(&minimum_code_size, 1, 1, file) != 1)
        encoder.failed = true;
    encoder.code_bits = colour_bits + 1;
    put_code(clear_code);
    clear_table();
}

void lzw_add(const unsigned char *pixels, int count)
{
    int at = 0;
    if (encoder.prefix < 0 && count > 0)
        encoder.prefix = pixels[at++] & (colours - 1);
    int prefix = encoder.prefix;
    for (; at < count; at++) {
        int colour = pixels[at] & (colours - 1);
        int child = encoder.children[prefix][colour];
        if (child != no_code) {
            prefix = child;
            continue;
        }
        encoder.prefix = prefix;
        emit_prefix(colour);
        prefix = colour;
    }
    encoder.prefix = prefix;
}

long lzw_end()
{
    if (encoder.prefix >= 0)
        put_code(encoder.prefix);
    // The end code, at the size the decoder expects after the last string.
    if (encoder.prefix >= 0 && encoder.next_code >= (1 << encoder.code_bits) &&
        encoder.code_bits < longest_code_bits)
        encoder.code_bits++;
    put_code(end_code);
    if (encoder.bit_count > 0)
        put_byte(static_cast<unsigned char>(encoder.bits));
    flush_block();
    unsigned char terminator = 0;
    if (std::fwrite(&terminator, 1, 1, encoder.file) != 1)
        encoder.failed = true;
    return encoder.failed ? -1 : encoder.written;
}
