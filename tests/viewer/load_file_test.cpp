// Loading a file into LoadBuffer: only regular files, at most the buffer, and
// never more than the bytes actually read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "viewer/canvas.h"
#include "viewer/load_file.h"

namespace {

// Each test gets its own new directory under /tmp, made in SetUp and removed with everything in it
// in TearDown, so files and permission changes never carry over between tests.
class LoadFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/quince-load-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        // The error_code overload reports failure instead of throwing, so a directory that will
        // not go away becomes a failed expectation, not an exception out of TearDown.
        std::filesystem::remove_all(folder, error);
        EXPECT_FALSE(error) << folder << ": " << error.message();
    }
    // Creates or truncates the named file in binary mode and returns its path even if opening
    // failed, so the test goes on and fails at the load.
    std::string write(const char *name, const std::string &bytes)
    {
        std::string path = folder + "/" + name;
        FILE *file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }
    std::string folder;
};

TEST_F(LoadFile, LengthIsTheBytesReadUpToTheBuffer)
{
    struct SizeCase {
        int size;
        int expected;
    };
    const SizeCase cases[] = {{0, 0}, {1, 1}, {load_buffer_bytes, load_buffer_bytes},
                              {load_buffer_bytes + 1, load_buffer_bytes},
                              {3 * load_buffer_bytes, load_buffer_bytes}};
    for (const SizeCase &c : cases) {
        std::string bytes(static_cast<size_t>(c.size), 'x');
        // The last byte differs so truncation shows: a file that fits ends in 'y', while one cut
        // short ends in 'x' (size load_buffer_bytes + 1 loads load_buffer_bytes bytes ending in
        // 'x').
        if (c.size > 0)
            bytes.back() = 'y';
        std::string path = write("art.ans", bytes);
        ASSERT_EQ(load_file(path.c_str()), 0) << c.size;
        EXPECT_EQ(load_length, c.expected) << c.size;
        if (c.size > 0) {
            EXPECT_EQ(LoadBuffer[load_length - 1], c.size == c.expected ? 'y' : 'x') << c.size;
        }
    }
}

TEST_F(LoadFile, EveryByteArrivesAsStored)
{
    // The length is given because of the embedded NUL; the CR LF, 0x1A, NUL and ESC bytes check
    // that no byte is translated or dropped.
    const std::string bytes("a\r\nb\x1a\0c\r\x1b[0m", 11);
    std::string path = write("raw.txt", bytes);
    ASSERT_EQ(load_file(path.c_str()), 0);
    ASSERT_EQ(load_length, 11);
    EXPECT_EQ(std::memcmp(LoadBuffer, bytes.data(), bytes.size()), 0);
}

TEST_F(LoadFile, RefusesWhatIsNotARegularFile)
{
    std::string fifo = folder + "/pipe.ans";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string directory = folder + "/folder.ans";
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    struct Refused {
        std::string path;
        int problem;
    };
    const Refused refused[] = {{fifo, FileNotRegular},
                               {directory, FileNotRegular},
                               {folder + "/missing.ans", FileGone},
                               {folder + "/before.ans/under.ans", FileGone},
                               {"/dev/null", FileNotRegular}};
    for (const Refused &c : refused) {
        // Loading a readable file first leaves load_length non-zero, so each refusal must reset it
        // to 0.
        write("before.ans", "earlier");
        load_file((folder + "/before.ans").c_str());
        EXPECT_EQ(load_file(c.path.c_str()), c.problem) << c.path;
        EXPECT_EQ(load_length, 0) << c.path;
    }
}

TEST_F(LoadFile, RefusesAFileItMayNotRead)
{
    std::string path = write("locked.ans", "secret");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The child below runs as another user and must be able to enter the directory that mkdtemp
    // created owner-only.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(load_file(path.c_str()), FileDenied);
        EXPECT_EQ(load_length, 0);
        return;
    }
    // Permission bits do not stop root: an unprivileged child tries the load.
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    // setgid comes before setuid because once the user id is dropped, changing the group is no
    // longer allowed; _Exit leaves the child without running the parent's exit handlers.
    EXPECT_EXIT(
        {
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                std::_Exit(2);
            int result = load_file(path.c_str());
            std::_Exit(result == FileDenied && load_length == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
