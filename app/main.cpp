// The program entry. Arguments are ignored: quince always browses the
// directory it is started in.
#include "app/run.h"
#include "screen/host.h"

int main()
{
    if (!host_start())
        return 1;
    int status = run_program();
    host_finish();
    return status;
}
