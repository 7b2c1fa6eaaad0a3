// A program on the terminal: it inherits standard input and output and the environment.
// Like a command interpreter's own children, the parent ignores the terminal's interrupt
// and quit keys while it waits, so Ctrl+C in the child does not end the machine too.
#include <csignal>

#include "pc/child.h"
#include "pc/host/child/child_spawn.h"

namespace pc {

int run_terminal_program(const std::string& program_path) {
    struct sigaction ignore {
    }, old_interrupt{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    const pid_t child =
        host::spawn_program(program_path, {program_path}, host::current_environment(), {});
    const int status = child < 0 ? -1 : host::wait_for_exit(child);
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return status;
}

} // namespace pc
