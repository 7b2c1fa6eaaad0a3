// RLIMIT_NOFILE and /proc/self/fd.
#include "base/open_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>

namespace base {

long open_file_limit(long wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    // A negative wanted would turn into a huge value in the unsigned rlim_t, so it counts as 0.
    const auto want = static_cast<rlim_t>(std::max(wanted, 0L));
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < want) {
        rlimit raised = limit;
        // With soft limit 1024 and hard limit 4096, wanted 2000 gives 2000 and wanted 8000 gives
        // 4096.
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? want : std::min(limit.rlim_max, want);
        if (raised.rlim_cur > limit.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    // An rlim_t can hold more than a long, so larger values are capped.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > static_cast<rlim_t>(LONG_MAX))
        return LONG_MAX;
    return static_cast<long>(limit.rlim_cur);
}

int open_descriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        // Without /proc: each low descriptor looked at.
        constexpr int LOOKED_AT = 4096;
        int open = 0;
        // F_GETFD fails on a number that is not open, so an open one adds 1; descriptors from 4096
        // up are not counted.
        for (int fd = 0; fd < LOOKED_AT; ++fd) open += ::fcntl(fd, F_GETFD) != -1;
        return open;
    }
    int entries = 0;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.') ++entries;
    ::closedir(dir);
    return entries - 1; // the listing's own
}

} // namespace base
