// Child programs: one that shares the text screen and the keyboard, and one that is
// given the terminal.
#pragma once
#include <string>
#include <vector>

namespace pc {

// Runs the program at program_path (no PATH search) on this machine's text page: the
// child sees the page as it is now and draws on it, the keys typed reach the child, and
// the window goes on showing the child's page until it ends. args is the whole argument
// list, argument 0 first. Returns the child's exit status, or -1 when it cannot start.
int run_child_with_screen(const std::string& program_path, const std::vector<std::string>& args);

// Runs the program at program_path (no PATH search) on the terminal the machine was
// started from and waits for it. Returns its exit status, or -1 when it cannot start.
int run_terminal_program(const std::string& program_path);

} // namespace pc
