#include "scratch_directory.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

int remove_one(const char *path, const struct stat *, int, struct FTW *)
{
    // Read and search rights first, so a locked test directory goes too.
    chmod(path, 0700);
    return remove(path);
}

}  // namespace

ScratchDirectory::ScratchDirectory()
{
    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous))
        previous_ = previous;
    char pattern[] = "/tmp/quince-browser-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (made == nullptr) {
        // Nowhere of our own to work in: stop here, before the test writes
        // into a folder that is not ours and the clean-up empties it.
        std::fprintf(stderr, "cannot make a scratch directory under /tmp: %s\n", std::strerror(errno));
        std::abort();
    }
    path_ = made;
    // Other users may need to pass through: tests that drop root privileges.
    chmod(path_.c_str(), 0755);
    EXPECT_EQ(chdir(path_.c_str()), 0);
}

ScratchDirectory::~ScratchDirectory()
{
    if (!previous_.empty() && chdir(previous_.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previous_;
    nftw(path_.c_str(), remove_one, 16, FTW_DEPTH | FTW_PHYS);
}

void make_file(const std::string &name, int bytes)
{
    int file = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0) << name;
    std::string content(bytes, 'x');
    ASSERT_EQ(write(file, content.data(), content.size()), static_cast<ssize_t>(bytes)) << name;
    close(file);
}

void make_directory(const std::string &name)
{
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0) << name;
}
