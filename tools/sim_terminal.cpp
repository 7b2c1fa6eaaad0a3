// The few POSIX calls the companions need.
#include "tools/sim_terminal.h"

#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Asks the system about the standard streams and the process's CPU affinity; a call that fails
// gives a plain fallback: false, 0 columns or 1 core.
bool stdout_is_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int stderr_columns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

int available_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}
