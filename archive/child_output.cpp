// posix_spawn with the child's output on a pipe read under poll, so that a
// stuck or endless helper costs a bounded time and a bounded amount of memory.
#include "archive/child_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "art/now_ms.h"

namespace {

constexpr int child_descriptor = 3;   // where the child finds the shared file

// Starts the child with its output on `output_end`; its pid, or -1.
pid_t start_child(const char *program, const char *const *arguments, int shared_descriptor,
                  int output_end)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output_end, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (shared_descriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, shared_descriptor, child_descriptor);
    // Nothing else of ours (the terminal, other archives) goes with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, shared_descriptor >= 0 ? child_descriptor + 1
                                                                                : child_descriptor);
    // Default signal handling and no blocked signals, whatever the host set
    // up; a process group of its own, so keys at the terminal never reach it.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);
    static const char *const environment[] = {"LC_ALL=C.UTF-8", nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, &attributes, const_cast<char *const *>(arguments),
                    const_cast<char *const *>(environment)) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the child until `deadline`; kills it past that. Its exit status,
// or -1 when a signal ended it.
int reap(pid_t pid, long deadline, bool &killed)
{
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return -1;
        if (done == 0) {
            if (now_ms() >= deadline) {
                kill(pid, SIGKILL);
                killed = true;
            } else {
                usleep(1000);
            }
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildResult run_child(const char *program, const char *const *arguments, int shared_descriptor,
                      long limit, int timeout_ms, ByteStore &output)
{
    long deadline = now_ms() + timeout_ms;
    // The shared file is moved above descriptor 3 first: a descriptor that is
    // already 3 would keep its close-on-exec flag through the dup.
    int shared = -1;
    if (shared_descriptor >= 0) {
        shared = fcntl(shared_descriptor, F_DUPFD_CLOEXEC, child_descriptor + 1);
        if (shared < 0)
            return {ChildNotRun, -1};
    }
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        if (shared >= 0)
            close(shared);
        return {ChildNotRun, -1};
    }
    pid_t pid = start_child(program, arguments, shared, pipe_ends[1]);
    close(pipe_ends[1]);
    if (shared >= 0)
        close(shared);
    if (pid < 0) {
        close(pipe_ends[0]);
        return {ChildNotRun, -1};
    }

    ChildEnd end = ChildExited;
    long taken = 0;
    unsigned char chunk[65536];
    for (;;) {
        long left = deadline - now_ms();
        if (left <= 0) {
            end = ChildTimedOut;
            break;
        }
        pollfd ready = {pipe_ends[0], POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno != EINTR)
            break;
        if (polled <= 0)
            continue;
        ssize_t got = read(pipe_ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;   // the end of its output, or a failed read: no more either way
        long keep = got < limit - taken ? got : limit - taken;
        if (!append_bytes(output, chunk, keep)) {
            end = ChildCut;
            break;
        }
        taken += keep;
        if (keep < got || taken == limit) {
            end = ChildCut;
            break;
        }
    }
    close(pipe_ends[0]);
    bool killed = end != ChildExited;
    if (killed)
        kill(pid, SIGKILL);
    int status = reap(pid, deadline, killed);
    if (end == ChildExited && killed)
        end = ChildTimedOut;
    return {end, status};
}
