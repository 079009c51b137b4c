#pragma once
// A fresh directory under /tmp that a test works in: it becomes the current
// directory, and it goes with everything in it when the test ends.
#include <string>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// A file holding `bytes` bytes of 'x' at a path relative to the current directory.
void make_file(const std::string &name, int bytes = 1);
void make_directory(const std::string &name);
