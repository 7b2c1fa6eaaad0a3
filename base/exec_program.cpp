// execv.
#include "base/exec_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace base {

std::string exec_program(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr); // nothing buffered is lost or written twice
    execv(path.c_str(), argv.data());
    return std::strerror(errno);
}

} // namespace base
