// The last flush of standard output, and what a failure says.
#include "tools/companion/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/companion/exit_codes.h"

bool flush_standard_output(const char* program) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    // A flush can succeed after an earlier write failed, so the stream's error flag counts too;
    // errno, cleared first, then names no stale reason.
    if (flushed && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 error ? std::strerror(error) : "a write failed");
    return false;
}

int exit_with_output(int code, const char* program) {
    // The flush stands first, so it runs whatever the code.
    if (flush_standard_output(program) || code == EXIT_USAGE) return code;
    return EXIT_FAILED;
}
