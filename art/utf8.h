#pragma once
// The one UTF-8 decoder: file names, typed text and font tables all read
// UTF-8 by the same strict rules.

// The character at the start of `bytes`, of which `available` (1 or more)
// may be read. Returns its code point and sets `used` to its length, 1 to 4.
// Bytes that are not one whole, valid character return -1 with `used` 1, so
// that the caller can stand something in for the byte and go on with the
// next: a continuation byte without a lead, C0h, C1h and F5h to FFh, a lead
// whose continuations are missing or cut off by `available`, an overlong
// form, a surrogate (D800h to DFFFh) and a point past 10FFFFh. A zero byte
// is never a continuation, so a zero-terminated string is never read past
// its end.
long utf8_decode(const unsigned char *bytes, int available, int &used);

// Whether all `length` bytes are whole, valid characters by those rules.
bool is_utf8(const unsigned char *bytes, long length);

// The UTF-8 form of a code point below 10000h into `out` (room for 3 bytes);
// returns its length.
int utf8_encode(unsigned int point, char *out);
