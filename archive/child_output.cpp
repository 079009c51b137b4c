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
#include <cstring>

#include "archive/stop_check.h"
#include "art/ending_signals.h"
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

// A signal that ends the program while a child runs ends the child's group
// first; the signal then takes the course it had before.
struct RunningChild {
    volatile sig_atomic_t group;   // the child's process group, 0 when none runs
    EndingSignals ending;          // the handlers before the run
};

RunningChild running = {0, {{SIGHUP, SIGINT, SIGTERM, SIGQUIT}, 4, {}, {}}};

void end_group_and_pass_on(int signal_number)
{
    int saved_errno = errno;
    if (running.group > 0)
        kill(-running.group, SIGKILL);
    running.group = 0;
    restore_ending_signals(running.ending);
    // Delivered to the handler from before once this one returns.
    raise(signal_number);
    errno = saved_errno;
}

void guard_group()
{
    guard_ending_signals(running.ending, end_group_and_pass_on);
}

void unguard_group()
{
    block_ending_signals(running.ending, SIG_BLOCK);
    running.group = 0;
    restore_ending_signals(running.ending);
    block_ending_signals(running.ending, SIG_UNBLOCK);
}

// Waits for the child until `deadline`, killing its group past that or at a
// stop. The child is waited for without being reaped, so that its group's
// number cannot pass to another process before whatever it started is
// killed too. Its exit status, or -1 when a signal ended it.
int reap(pid_t pid, long deadline, bool &killed)
{
    for (;;) {
        siginfo_t info;
        info.si_pid = 0;
        int waited = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | (killed ? 0 : WNOHANG));
        if (waited == 0 && info.si_pid == pid)
            break;
        if (waited < 0 && errno != EINTR)
            break;
        if (waited == 0) {
            if (now_ms() >= deadline || archive_stop_wanted()) {
                kill(-pid, SIGKILL);
                killed = true;
            } else {
                usleep(1000);
            }
        }
    }
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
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
    guard_group();
    // No ending signal between the start and noting the group to end.
    block_ending_signals(running.ending, SIG_BLOCK);
    pid_t pid = start_child(program, arguments, shared, pipe_ends[1]);
    running.group = pid > 0 ? pid : 0;
    block_ending_signals(running.ending, SIG_UNBLOCK);
    close(pipe_ends[1]);
    if (shared >= 0)
        close(shared);
    if (pid < 0) {
        unguard_group();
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
        if (archive_stop_wanted()) {
            end = ChildStopped;
            break;
        }
        // In slices, so that a stop asked for is answered at once.
        pollfd ready = {pipe_ends[0], POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left < stop_check_interval_ms ? left : stop_check_interval_ms));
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
        kill(-pid, SIGKILL);
    int status = reap(pid, deadline, killed);
    unguard_group();
    if (end == ChildExited && killed)
        end = archive_stop_wanted() ? ChildStopped : ChildTimedOut;
    return {end, status};
}
