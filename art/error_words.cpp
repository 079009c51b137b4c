#include "art/error_words.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int words_bytes = 128;   // longer than any message of the C library
char words[words_bytes];

}  // namespace

const char *error_words(int error_number)
{
    std::snprintf(words, sizeof words, "%s", std::strerror(error_number));
    if (words[0] >= 'A' && words[0] <= 'Z' && (words[1] < 'A' || words[1] > 'Z'))
        words[0] = static_cast<char>(words[0] + 0x20);
    return words;
}
