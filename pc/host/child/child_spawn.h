// Starting a child process with fork and execve, and waiting for it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace pc::host {

// Starts path (no PATH search) with the arguments (argument 0 first) and the environment.
// Only the standard descriptors and those in inherit reach the child; signals the parent
// ignores are back at their defaults there. Returns the child's id, or -1 when it cannot
// be started: a failed exec is reported back by the child, so it is never mistaken for
// the program's own exit status.
pid_t spawn_program(const std::string& path, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment, const std::vector<int>& inherit);

// Waits for the child to end: its exit code, or 128 + the signal that ended it.
int wait_for_exit(pid_t child);

// The same without waiting: false while the child runs.
bool child_has_ended(pid_t child, int& exit_status);

// The environment of this process, one "NAME=value" entry each.
std::vector<std::string> current_environment();

} // namespace pc::host
