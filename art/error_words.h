#pragma once
// The C library's words for an error number, to follow a colon in our own
// messages: "cannot write out.png: no such file or directory".

// strerror's text with its first letter small; valid until the next call.
const char *error_words(int error_number);
