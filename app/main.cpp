// The program entry, for quince and quince-vga alike: the command line, then
// the run on whichever host is linked in.
#include <cstdio>

#include "app/command_line.h"
#include "app/run.h"
#include "app/start_path.h"
#include "art/printable.h"
#include "art/usage_hint.h"
#include "screen/host.h"

int main(int argc, char **argv)
{
    CommandLine line;
    int status = parse_command_line(argc, argv, QUINCE_PROGRAM, &line);
    if (status >= 0)
        return status;
    remember_start_directory();
    // A bad path is told before the host starts, so the screen stays untouched.
    if (line.path != nullptr) {
        if (const char *problem = enter_start_path(line.path)) {
            std::fprintf(stderr, "%s: ", QUINCE_PROGRAM);
            print_printable(stderr, line.path);
            std::fprintf(stderr, ": %s\n", problem);
            return exit_usage;
        }
    }
    if (!host_start())
        return 1;
    status = run_program(start_file[0] != 0 ? start_file : nullptr);
    host_finish();
    return status;
}
