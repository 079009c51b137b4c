// Loading a file into LoadBuffer: only regular files, at most the buffer, and
// never more than the bytes actually read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "art/load_buffer.h"
#include "art/load_file.h"
#include "art/prepared_art.h"

namespace {

// Each test gets a fresh folder under /tmp from mkdtemp, which is removed with all its contents
// afterwards.
class LoadFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/quince-load-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // The error_code overload of remove_all does not throw; a failed cleanup is reported as a
        // test failure instead.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        EXPECT_FALSE(error) << folder << ": " << error.message();
    }
    // Creates or truncates name in the folder in binary mode; if the open fails, the failure is
    // recorded but the path is still returned, so the test can go on.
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

TEST_F(LoadFile, AFileIsReadWholeUpToTheLimit)
{
    // Size of the file made, the load_length expected, and whether the load reports the file as
    // cut.
    struct SizeCase {
        long long size;
        int expected;
        bool cut;
    };
    // Sizes about the old buffer of 50,016 bytes, and sparse files at the limit.
    const SizeCase cases[] = {{0, 0, false},
                              {1, 1, false},
                              {50016, 50016, false},
                              {50017, 50017, false},
                              {1000000, 1000000, false},
                              {load_limit_bytes, load_limit_bytes, false},
                              {load_limit_bytes + 1LL, load_limit_bytes, true},
                              {load_limit_bytes + 4096LL, load_limit_bytes, true}};
    // Every case reuses one path; O_TRUNC empties the file before it is resized.
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.size);
        std::string path = folder + "/art.ans";
        int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(descriptor, 0);
        // ftruncate makes a sparse file of the full size, and only its last byte is written as
        // 'y', so files past the limit cost almost no disk.
        ASSERT_EQ(ftruncate(descriptor, c.size), 0);
        if (c.size > 0) {
            ASSERT_EQ(pwrite(descriptor, "y", 1, c.size - 1), 1);
        }
        close(descriptor);
        ASSERT_EQ(load_file(path.c_str()), 0);
        EXPECT_EQ(load_length, c.expected);
        EXPECT_EQ(prepared_art.file_length, c.expected);
        EXPECT_EQ(prepared_art.cut, c.cut);
        if (c.size > 0) {
            // When cut, the last loaded byte lies in the hole before the 'y' and reads 0; at
            // load_limit_bytes + 1 the 'y' sits at offset load_limit_bytes, one past what is kept.
            EXPECT_EQ(LoadBuffer[load_length - 1], c.cut ? 0 : 'y');
        }
    }
}

TEST_F(LoadFile, BytesFromMemoryAndFromAReader)
{
    const unsigned char bytes[] = {'a', 0x1a, 0, 'b'};
    load_memory(bytes, sizeof bytes);
    ASSERT_EQ(load_length, 4);
    EXPECT_EQ(std::memcmp(LoadBuffer, bytes, sizeof bytes), 0);
    EXPECT_FALSE(prepared_art.cut);

    // More than the limit: its start, and the cut is known.
    std::vector<unsigned char> large(static_cast<size_t>(load_limit_bytes) + 10, 'z');
    // The last byte kept is marked, showing the load takes the start of the data up to the limit.
    large[static_cast<size_t>(load_limit_bytes) - 1] = 'y';
    load_memory(large.data(), static_cast<long long>(large.size()));
    EXPECT_EQ(load_length, load_limit_bytes);
    EXPECT_EQ(LoadBuffer[load_limit_bytes - 1], 'y');
    EXPECT_TRUE(prepared_art.cut);

    // A reader that fails half way loads nothing.
    int calls = 0;
    // source is the call counter: the first call fills up to 10 bytes with 'q' and returns how
    // many, and every later call returns -1.
    auto failing = [](void *source, unsigned char *into, long room) -> long {
        int &count = *static_cast<int *>(source);
        if (count++ > 0)
            return -1;
        std::memset(into, 'q', static_cast<size_t>(room < 10 ? room : 10));
        return room < 10 ? room : 10;
    };
    // The 10 bytes from the first call are not left behind as a partial load.
    EXPECT_EQ(load_stream(failing, &calls), FileUnreadable);
    EXPECT_EQ(load_length, 0);
    EXPECT_EQ(prepared_art.file_length, 0);
}

TEST_F(LoadFile, EveryByteArrivesAsStored)
{
    // The length is given so the embedded NUL is kept; CR LF, 1Ah, NUL and ESC must all arrive
    // untranslated.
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
    // A path that goes through a regular file as if it were a folder counts as gone, as a missing
    // file does; /dev/null is a character device.
    const Refused refused[] = {{fifo, FileNotRegular},
                               {directory, FileNotRegular},
                               {folder + "/missing.ans", FileGone},
                               {folder + "/before.ans/under.ans", FileGone},
                               {"/dev/null", FileNotRegular}};
    // A good file is loaded before each refusal, so a load_length of 0 shows the refusal also
    // clears the earlier load.
    for (const Refused &c : refused) {
        write("before.ans", "earlier");
        load_file((folder + "/before.ans").c_str());
        EXPECT_EQ(load_file(c.path.c_str()), c.problem) << c.path;
        EXPECT_EQ(load_length, 0) << c.path;
    }
}

// Whether anything opened `path` while `action` ran, as inotify saw it.
template <typename Action>
bool opened_during(const std::string &path, Action action)
{
    // Non-blocking, so the read below returns at once when no event is queued.
    int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watcher, 0);
    EXPECT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN), 0);
    action();
    // The buffer is aligned for inotify_event records; only whether any arrived is used.
    alignas(inotify_event) char events[4096];
    ssize_t got = read(watcher, events, sizeof events);
    close(watcher);
    // IN_OPEN is the only event watched, so any bytes read mean something opened the path.
    return got > 0;
}

TEST_F(LoadFile, NeverOpensWhatIsNotARegularFile)
{
    // A FIFO named like art (a device would do as well, with side effects of
    // its own) is refused before it is opened, under its own name or a link's.
    std::string fifo = folder + "/pipe.ans";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string link = folder + "/link.ans";
    ASSERT_EQ(symlink(fifo.c_str(), link.c_str()), 0);
    // The watch is always on the FIFO itself, so an open reached through the link is seen too.
    for (const std::string &name : {fifo, link}) {
        EXPECT_FALSE(opened_during(fifo, [&] { EXPECT_EQ(load_file(name.c_str()), FileNotRegular); }))
            << name;
    }
    // The check itself is seen to work: a plain open is noticed.
    EXPECT_TRUE(opened_during(fifo, [&] {
        // O_NONBLOCK lets a FIFO open for reading succeed with no writer instead of waiting.
        int descriptor = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(descriptor, 0);
        close(descriptor);
    }));
}

TEST_F(LoadFile, FollowsALinkToARegularFile)
{
    std::string art = write("art.ans", "linked");
    std::string link = folder + "/link.ans";
    ASSERT_EQ(symlink(art.c_str(), link.c_str()), 0);
    ASSERT_EQ(load_file(link.c_str()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(LoadBuffer), static_cast<size_t>(load_length)),
              "linked");
    std::string dangling = folder + "/dangling.ans";
    ASSERT_EQ(symlink((folder + "/gone.ans").c_str(), dangling.c_str()), 0);
    // A dangling link is reported as gone, like a missing file.
    EXPECT_EQ(load_file(dangling.c_str()), FileGone);
    EXPECT_EQ(load_length, 0);
}

TEST_F(LoadFile, RefusesAFileItMayNotRead)
{
    std::string path = write("locked.ans", "secret");
    // Mode 0 removes every permission from the file.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // mkdtemp makes the folder 0700; opening it lets the unprivileged child reach the file inside.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    // Without root, the permission bits alone are enough to make the load fail.
    if (geteuid() != 0) {
        EXPECT_EQ(load_file(path.c_str()), FileDenied);
        EXPECT_EQ(load_length, 0);
        return;
    }
    // Permission bits do not stop root: an unprivileged child tries the load.
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    // Runs in a child process: the group is dropped before the user, since after setuid the child
    // could no longer change its group; exit 2 marks failing to drop privileges, 1 a wrong result,
    // and _Exit skips the parent's exit handlers.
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
