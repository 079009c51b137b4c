#pragma once
// The SAUCE record that art editors append to a file: who made the art, when,
// and how it asks to be shown. It is the last 128 bytes of the file when they
// begin with "SAUCE00"; a comment block ("COMNT" and 64-byte lines) may stand
// right before it.

constexpr int sauce_record_bytes = 128;
constexpr int sauce_comment_line_bytes = 64;
constexpr int sauce_comment_limit = 255;         // the count is one byte
constexpr int sauce_comment_header_bytes = 5;    // "COMNT"

// Values of the record's fields that the viewer acts on.
constexpr unsigned char sauce_data_character = 1;   // data type: character art
constexpr unsigned char sauce_file_ansi = 1;        // file type of character art: ANSI
constexpr unsigned char sauce_file_ansimation = 2;  // ANSI drawn to be watched as it arrives
constexpr unsigned char sauce_flag_non_blink = 0x01;   // flags bit 0: bright backgrounds, no blink

// One record as read. Text fields hold code page 437 bytes as stored, cut at
// the first NUL and without trailing spaces, NUL-terminated: any byte from 01h
// up may be in them, so they are drawn as glyphs and never sent out raw.
struct SauceRecord {
    char title[36];
    char author[21];
    char group[21];
    char date[9];                   // CCYYMMDD as written; not checked
    unsigned int file_size;         // as recorded; not checked against the file
    unsigned char data_type;
    unsigned char file_type;
    unsigned short tinfo[4];        // TInfo1 to TInfo4 (width and height of character art)
    unsigned char comment_count;    // comment lines the record announces, 0 to 255
    unsigned char flags;            // TFlags
    char font[23];                  // TInfoS: the font's name
    int comment_lines;              // lines read: comment_count when the block is there, else 0
    char comments[sauce_comment_limit][sauce_comment_line_bytes + 1];
    int start;                      // byte offset where the comment block, or the record, begins
};

// Reads the record at the end of the `length` bytes at `bytes` into `record`.
// Returns false (and leaves `record` zero) when the bytes hold none. A comment
// block belongs to the record only when the record announces lines and the
// 5 + 64 x n bytes before it begin with "COMNT"; otherwise it has no comments
// and `start` is where the record begins.
bool parse_sauce(const unsigned char *bytes, int length, SauceRecord &record);

// Whether the record asks for bright backgrounds in place of blink: character
// art with flags bit 0 set.
bool sauce_asks_ice_colours(const SauceRecord &record);
