// quince against its peers, whole processes taken in turns within each round
// so that a machine shared with other work slows both alike; medians, and our
// time as a ratio of the peer's:
//   PNG:         quince-render --png       against ansilove -b 9
//   GIF:         quince-render --play      against gifsicle -O1 re-encoding that GIF
//   first frame: quince FILE in a terminal against less -R FILE
// on the tallest piece of the corpus and on one of some 50 KB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

const char *const pieces[] = {"bt__BYM_FOREVER.ans", "sx__LD-PARA1.ANS"};
constexpr int quiet_milliseconds = 40;   // a terminal this long without output has its frame

std::string piece_path(int index)
{
    return std::string(QUINCE_CORPUS_DIR) + "/ans/" + pieces[index];
}

double now_seconds()
{
    timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

// Runs the program with these arguments, output to /dev/null; its wall time
// in seconds, or -1 when it failed.
double run_seconds(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double start = now_seconds();
    pid_t pid = 0;
    int status = 0;
    bool ran = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
               waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    double seconds = now_seconds() - start;
    posix_spawn_file_actions_destroy(&actions);
    return ran ? seconds : -1;
}

// Runs the program in an 80 by 25 terminal and returns the seconds until the
// last byte it wrote before falling quiet: its first full screen. -1 if it
// wrote nothing.
double first_screen_seconds(const std::vector<std::string> &arguments)
{
    winsize size = {25, 80, 0, 0};
    int terminal = -1;
    double start = now_seconds();
    pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LESS", "", 1);
        // less asks before showing a file with bytes above 127 unless they are
        // printable in its character set; code page 437 art has many.
        setenv("LESSCHARSET", "latin1", 1);
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return -1;
    double last_output = -1;
    char buffer[65536];
    for (;;) {
        pollfd wait = {terminal, POLLIN, 0};
        if (poll(&wait, 1, quiet_milliseconds) <= 0)
            break;
        ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break;
        last_output = now_seconds();
        // A terminal answers the device-attributes request at once (quince
        // asks before its first frame); these are xterm's words, no sixel.
        if (memmem(buffer, static_cast<size_t>(got), "\x1b[c", 3) != nullptr) {
            const char attributes[] = "\x1b[?62;22c";
            if (write(terminal, attributes, sizeof attributes - 1) < 0)
                break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(terminal);
    return last_output < 0 ? -1 : last_output - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long file_size(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

// Ours and the peer's, in turns each iteration; the medians and their ratio.
template <typename Ours, typename Peer>
void in_turns(benchmark::State &state, Ours ours, Peer peer)
{
    std::vector<double> our_times, peer_times;
    for (auto _ : state) {
        double mine = ours();
        double theirs = peer();
        if (mine < 0 || theirs < 0) {
            state.SkipWithError("a program failed (is the peer installed? make test's packages have it)");
            return;
        }
        our_times.push_back(mine);
        peer_times.push_back(theirs);
    }
    state.counters["ours ms"] = median(our_times) * 1000;
    state.counters["peer ms"] = median(peer_times) * 1000;
    state.counters["ratio"] = median(our_times) / median(peer_times);
}

void PngAgainstAnsilove(benchmark::State &state)
{
    std::string piece = piece_path(static_cast<int>(state.range(0)));
    in_turns(
        state, [&] { return run_seconds({QUINCE_RENDER, "--png", "/tmp/quince-peers.png", piece}); },
        [&] { return run_seconds({"ansilove", "-q", "-b", "9", "-o", "/tmp/quince-peers-ansilove.png", piece}); });
    state.counters["size ratio"] = static_cast<double>(file_size("/tmp/quince-peers.png")) /
                                   static_cast<double>(file_size("/tmp/quince-peers-ansilove.png"));
    state.SetLabel(pieces[state.range(0)]);
}

void GifAgainstGifsicle(benchmark::State &state)
{
    std::string piece = piece_path(static_cast<int>(state.range(0)));
    in_turns(
        state, [&] { return run_seconds({QUINCE_RENDER, "--play", "/tmp/quince-peers.gif", piece}); },
        [&] { return run_seconds({"gifsicle", "-O1", "/tmp/quince-peers.gif", "-o", "/tmp/quince-peers-o1.gif"}); });
    state.SetLabel(pieces[state.range(0)]);
}

void FirstScreenAgainstLess(benchmark::State &state)
{
    std::string piece = piece_path(static_cast<int>(state.range(0)));
    in_turns(
        state, [&] { return first_screen_seconds({QUINCE, piece}); },
        [&] { return first_screen_seconds({"less", "-R", piece}); });
    state.SetLabel(pieces[state.range(0)]);
}

}  // namespace

BENCHMARK(PngAgainstAnsilove)->DenseRange(0, 1)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GifAgainstGifsicle)->DenseRange(0, 1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirstScreenAgainstLess)->DenseRange(0, 1)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
