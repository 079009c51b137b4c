#pragma once
// One deflate stream compressed in independent pieces, so that two cores can
// share the work: libdeflate compresses each piece whole, and every piece but
// the last is left open for the next one, as zlib's sync flush leaves a
// stream: its final block marked not final, then an empty stored block that
// ends on a byte boundary. The pieces written one after another make one
// valid stream.
#include <cstddef>

struct libdeflate_compressor;

// The most bytes compress_piece may write for `length` bytes of input.
size_t piece_bound(libdeflate_compressor *compressor, size_t length);

// Compresses `length` bytes at `in` as raw deflate into `out` (room for
// `room` bytes, at least piece_bound); a piece that is not the `last` is left
// open for the next. Returns the bytes written, or 0 on failure.
size_t compress_piece(libdeflate_compressor *compressor, const unsigned char *in, size_t length, bool last,
                      unsigned char *out, size_t room);
