// libFuzzer entry point: any bytes prepared as art and fed to the playback
// screen twice, whole and in pieces of the sizes the first byte chooses, as
// frames would feed them. The cursor must stay on the screen, and the pieces
// must give the very screen the whole gave: the feed resumes after any byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/playback_feed.h"
#include "art/playback_screen.h"
#include "art/prepared_art.h"

namespace {

void check_cursor()
{
    const PlaybackScreen &s = playback_screen;
    if (s.row < 0 || s.row >= screen_rows || s.column < 0 || s.column > s.row_bytes ||
        s.column % 2 != 0 || s.saved_row < 0 || s.saved_row >= screen_rows || s.saved_column < 0 ||
        s.saved_column >= s.row_bytes || s.row_bytes != 2 * prepared_art.width.columns)
        __builtin_trap();
}

PlaybackScreen whole;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    unsigned choice = data[0];
    load_memory(data + 1, static_cast<long long>(size - 1));
    // A third of the inputs on a screen as wide as their length picks.
    asked_columns = size % 3 == 0 ? 1 + static_cast<int>(size / 3 % 300) : 0;
    ArtKind kind = prepare_art((choice & 1) ? AnsiArt : TextArt, false);
    bool ice = (choice & 2) != 0;

    feed_start(kind, ice, prepared_art.width.columns);
    feed_bytes(0, load_length);
    feed_end();
    check_cursor();
    std::memcpy(&whole, &playback_screen, sizeof whole);

    // Pieces of 0 to 63 bytes, the sizes from a small generator seeded by the choice.
    unsigned state = choice | 1;
    feed_start(kind, ice, prepared_art.width.columns);
    for (int position = 0; position < load_length;) {
        state = state * 1103515245u + 12345u;
        int piece = static_cast<int>((state >> 16) % 64);
        int end = position + piece < load_length ? position + piece : load_length;
        feed_bytes(position, end);
        check_cursor();
        position = end;
    }
    feed_end();
    if (std::memcmp(&whole, &playback_screen, sizeof whole) != 0)
        __builtin_trap();
    return 0;
}
