#pragma once
// The shared art corpus, read where it lies (the CMake cache variable
// QUINCE_CORPUS_DIR); a test that needs it is skipped, saying why, without it.
#include <sys/stat.h>

#include <gtest/gtest.h>

inline bool corpus_present()
{
    struct stat status;
    return stat(QUINCE_CORPUS_DIR, &status) == 0 && S_ISDIR(status.st_mode);
}

// First statement of a test that reads the corpus.
#define SKIP_WITHOUT_CORPUS()                                                          \
    if (!corpus_present())                                                             \
    GTEST_SKIP() << "no art corpus at " QUINCE_CORPUS_DIR                             \
                    " (set the CMake cache variable QUINCE_CORPUS_DIR to its folder)"
