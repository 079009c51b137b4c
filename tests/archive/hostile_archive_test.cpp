// What a hostile pack may try beyond damage and size: choosing a program to
// run or a file on disk to read, names that leave nothing, hard links, and a
// 7-Zip child that starts children of its own, outlives its time or is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "archive_fixtures.h"
#include "archive/archive_listing.h"
#include "archive/child_output.h"
#include "archive/stop_check.h"
#include "scratch_directory.h"

namespace {

// Every listed member's shown path mapped to its bytes, read with a 1 MiB limit. The read's result
// is not checked, so a member that fails to read is mapped to whatever bytes it gave, possibly
// none.
std::map<std::string, std::string> listed_bytes(const ArchiveSource &source, const ArchiveListing &listing)
{
    std::map<std::string, std::string> members;
    for (int i = 0; i < listing.count; i++) {
        ByteStore data = {};
        read_member(source, listing, i, 1 << 20, data);
        members[std::string(member_path(listing, i), listing.members[i].path_length)] =
            std::string(reinterpret_cast<char *>(data.bytes), static_cast<size_t>(data.length));
        release_bytes(data);
    }
    return members;
}

// PATH for the time of a test, with `folder` first.
struct PathFirst {
    std::string previous;
    // The PATH in force is kept, as an empty string if there is none, and put back when the object
    // goes out of scope, so it comes back even when an assertion ends the test early.
    explicit PathFirst(const std::string &folder) : previous(getenv("PATH") ? getenv("PATH") : "")
    {
        setenv("PATH", (folder + ":" + previous).c_str(), 1);
    }
    ~PathFirst() { setenv("PATH", previous.c_str(), 1); }
};

TEST(HostilePack, FirstBytesOfAnExternalDecoderRunNoProgram)
{
    // libarchive hands these to lzop, lrzip and grzip from PATH: the fake
    // ones here only write down that they ran.
    ScratchDirectory scratch;
    make_directory("bin");
    const std::string ran = scratch.path() + "/ran";
    for (const char *program : {"lzop", "lrzip", "grzip"}) {
        std::string fake = std::string("bin/") + program;
        // Each fake appends its own name to `ran` and swallows its input, so any run of one leaves
        // a line there.
        write_bytes(fake, "#!/bin/sh\necho " + std::string(program) + " >> '" + ran + "'\ncat >/dev/null\n");
        chmod(fake.c_str(), 0755);
    }
    PathFirst path(scratch.path() + "/bin");
    const std::string padding(200, '\0');
    // The first bytes of a stream for each of the three programs, followed by 200 zero bytes.
    const std::string heads[] = {
        std::string("\x89LZO\x00\r\n\x1a\n\x10\x30\x20\xa0\x09\x40\x01\x05", 17) + padding,
        std::string("LRZI\x00\x06", 6) + padding,
        std::string("GRZipII\x00\x02\x04:)", 12) + padding,
    };
    for (const std::string &head : heads) {
        write_bytes("pack.tar", head);
        // Each head is tried from disk and from memory; both must fail as unreadable instead of
        // being handed to a program.
        for (const ArchiveSource &source :
             {ArchiveSource{"pack.tar", nullptr, 0},
              ArchiveSource{nullptr, reinterpret_cast<const unsigned char *>(head.data()),
                            static_cast<long>(head.size())}}) {
            ArchiveListing listing = {};
            EXPECT_EQ(list_archive(source, listing), -1) << head.substr(0, 4);
            EXPECT_EQ(listing.problem, ArchiveUnreadable);
            release_listing(listing);
        }
    }
    // Nothing may have been written to `ran`: none of the fakes ran.
    EXPECT_EQ(file_bytes(ran), "");
}

TEST(HostilePack, AnMtreeListingReadsNoFileOnDisk)
{
    // libarchive's mtree reader takes a member's bytes from the file on disk
    // that the listing names.
    ScratchDirectory scratch;
    write_bytes("secret", "private words");
    // An mtree listing whose one entry names the secret file, by its full path, as the source of
    // its contents.
    std::string listing_text = "#mtree\n./logo.ans type=file contents=" + scratch.path() + "/secret\n";
    write_bytes("pack.tar", listing_text);
    ArchiveListing listing = {};
    ArchiveSource source = {"pack.tar", nullptr, 0};
    list_archive(source, listing);
    for (const auto &member : listed_bytes(source, listing))
        EXPECT_EQ(member.second.find("private"), std::string::npos) << member.first;
    // The listing must have no members, and no member may have yielded the secret's words.
    EXPECT_EQ(listing.count, 0);
    release_listing(listing);
}

TEST(HostilePack, AMemberWithAnEmptyNameIsPassedOver)
{
    // The first member's name is stored into a store with no memory yet.
    ArchiveListing listing = {};
    // An empty name is accepted without a failure but adds no member, so "art.ans" becomes member
    // 0 and the count is 1.
    EXPECT_TRUE(add_member(listing, "", 0, 5, 0, false, false));
    EXPECT_TRUE(add_member(listing, "art.ans", 7, 5, 1, false, false));
    ASSERT_EQ(listing.count, 1);
    EXPECT_EQ(std::string(member_path(listing, 0), listing.members[0].path_length), "art.ans");
    release_listing(listing);
}

TEST(HostilePack, ATarHardLinkIsLeftOutAndItsFileListed)
{
    ScratchDirectory scratch;
    // COPY.ANS is a hard link to LOGO.ANS: only LOGO.ANS and NEXT.ANS, the member after the link,
    // may be listed, each with its own bytes.
    ASSERT_TRUE(write_archive("pack.tar", FixtureTar,
                              {{"LOGO.ANS", "logo"}, {"COPY.ANS", "", false, "LOGO.ANS"}, {"NEXT.ANS", "next"}}));
    ArchiveListing listing = {};
    ArchiveSource source = {"pack.tar", nullptr, 0};
    ASSERT_EQ(list_archive(source, listing), 0);
    EXPECT_EQ(listed_bytes(source, listing),
              (std::map<std::string, std::string>{{"LOGO.ANS", "logo"}, {"NEXT.ANS", "next"}}));
    release_listing(listing);
}

// Gone, or a zombie waiting for whoever adopted it.
bool ended(pid_t pid)
{
    for (int wait = 0; wait < 200; wait++) {
        // Reads /proc/<pid>/stat up to 200 times, 10 ms apart, about 2 s in all; the third field
        // is the process's state letter.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pid_field, name, state;
        // A file that cannot be read means the process is gone; "Z" means it has ended and waits
        // to be reaped.
        if (!(stat >> pid_field >> name >> state) || state == "Z")
            return true;
        usleep(10000);
    }
    return false;
}

std::vector<pid_t> pids_in(const std::string &text)
{
    std::vector<pid_t> pids;
    std::istringstream words(text);
    // Reads numbers separated by white space and stops at the first word that is not a number.
    for (long pid; words >> pid;)
        pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

void end_left_over(const std::vector<pid_t> &pids)
{
    // Kills each recorded process so that a failed test leaves no sleep running; what kill returns
    // is not checked.
    for (pid_t pid : pids)
        kill(pid, SIGKILL);
}

// A child that starts one of its own, out of reach of the pipe, says both
// numbers (on its output and in `pids`) and then does `then`.
std::vector<const char *> spawning_child(const std::string &then)
{
    // Static so that the c_str() placed in the returned vector stays valid after return; each call
    // overwrites it, so only the latest arguments are valid.
    static std::string script;
    // $$ is the shell's pid and $! the background sleep's. The sleep's streams are sent elsewhere,
    // so it holds no pipe to run_child, and tee writes both numbers to the output and to the file
    // "pids".
    script = "sleep 30 </dev/null >/dev/null 2>&1 & echo $$ $! | tee pids; " + then;
    return {"/bin/sh", "-c", script.c_str(), nullptr};
}

TEST(SevenZipChild, ItsWholeGroupEndsWhenItEndsAndAtItsTimeLimit)
{
    ScratchDirectory scratch;
    struct Case {
        const char *then;
        int timeout_ms;
        ChildEnd end;
    };
    // The shell exits at once with its sleep still running, or becomes sleep 30 through exec and
    // is ended at 300 ms; either way its background sleep must end too.
    const Case cases[] = {{"exit 0", 10000, ChildExited}, {"exec sleep 30", 300, ChildTimedOut}};
    for (const Case &c : cases) {
        std::vector<const char *> arguments = spawning_child(c.then);
        ByteStore output = {};
        ChildResult result = run_child("/bin/sh", arguments.data(), -1, 1000, c.timeout_ms, output);
        std::vector<pid_t> pids =
            pids_in(std::string(reinterpret_cast<char *>(output.bytes), static_cast<size_t>(output.length)));
        release_bytes(output);
        EXPECT_EQ(result.end, c.end) << c.then;
        ASSERT_EQ(pids.size(), 2u) << c.then;
        EXPECT_TRUE(ended(pids[1])) << c.then << ": the child's own child lives on";
        end_left_over(pids);
    }
}

TEST(SevenZipChild, ItsWholeGroupEndsWhenASignalEndsTheProgram)
{
    ScratchDirectory scratch;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        unlink("pids");
        // The forked process stands in for the program: it runs the child under a 20 s limit and
        // is killed with the signal while the child sleeps.
        pid_t program = fork();
        if (program == 0) {
            std::vector<const char *> arguments = spawning_child("exec sleep 30");
            ByteStore output = {};
            run_child("/bin/sh", arguments.data(), -1, 1000, 20000, output);
            _exit(0);
        }
        std::string written;
        // The program's output is out of reach here, so the file "pids" is read every 10 ms, up to
        // 500 times, until it holds both numbers.
        for (int wait = 0; wait < 500 && pids_in(written).size() < 2; wait++) {
            usleep(10000);
            written = file_bytes("pids");
        }
        std::vector<pid_t> pids = pids_in(written);
        ASSERT_EQ(pids.size(), 2u);
        kill(program, signal_number);
        int status = 0;
        waitpid(program, &status, 0);
        // The program must end from that signal itself, not exit after catching it. The shell,
        // which exec made into sleep, and its background sleep must both have ended.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_TRUE(ended(pids[0])) << signal_number << ": the child lives on";
        EXPECT_TRUE(ended(pids[1])) << signal_number << ": the child's own child lives on";
        end_left_over(pids);
    }
}

int checks_asked;
bool stop_on_third_check()
{
    // Counts every call and asks for a stop from the third one on.
    return ++checks_asked >= 3;
}
bool stop_at_once()
{
    return true;
}

TEST(SevenZipChild, AStopAskedForEndsTheChildAndTheListingAtOnce)
{
    ScratchDirectory scratch;
    checks_asked = 0;
    set_archive_stop_check(stop_on_third_check, 0);
    const char *const sleep[] = {"/bin/sleep", "30", nullptr};
    ByteStore output = {};
    // sleep 30 must end as ChildStopped long before seven_zip_timeout_ms, with the check asked
    // exactly three times: it is not asked again once it has said stop.
    ChildResult result = run_child("/bin/sleep", sleep, -1, 1000, seven_zip_timeout_ms, output);
    EXPECT_EQ(result.end, ChildStopped);
    EXPECT_EQ(checks_asked, 3);

    // A tar decompressed to be listed stops too, between its blocks.
    std::vector<FixtureMember> members = {{"first.ans", "1"}};
    for (int i = 0; i < 20; i++)
        members.push_back({"zeros" + std::to_string(i), std::string(1 << 20, '\0')});
    ASSERT_TRUE(write_archive("slow.tgz", FixtureTarGz, members));
    // A check that stops at once makes list_archive return -1 with ArchiveStopped and no members.
    set_archive_stop_check(stop_at_once, 0);
    ArchiveListing listing = {};
    ArchiveSource source = {"slow.tgz", nullptr, 0};
    EXPECT_EQ(list_archive(source, listing), -1);
    EXPECT_EQ(listing.problem, ArchiveStopped);
    EXPECT_EQ(listing.count, 0);
    release_listing(listing);
    // The check is cleared so that later tests are not stopped.
    set_archive_stop_check(nullptr, 0);
    release_bytes(output);
}

}  // namespace
