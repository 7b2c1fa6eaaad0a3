// Replacing this process by another program, with the same standard streams.
#pragma once
#include <string>
#include <vector>

namespace base {

// Runs the program at path with the arguments (argument 0 first) in place of this process;
// returns only when it cannot, with why.
std::string exec_program(const std::string& path, const std::vector<std::string>& args);

} // namespace base
