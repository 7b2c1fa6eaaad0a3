// Child programs in the browser build, which has no processes: none can be started. The
// program runs its help viewer in-process there (shell/child_programs.cpp), and its DOS
// shell finds no command interpreter.
#include "pc/child.h"

namespace pc {

int run_child_with_screen(const std::string&, const std::vector<std::string>&) {
    return -1;
}

int run_terminal_program(const std::string&) {
    return -1;
}

} // namespace pc
