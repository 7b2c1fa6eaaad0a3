// The window backend of the programs built without SDL (the companions and most tests): they
// run headless only, so asking one for a window is an error of its caller.
#include <cstdio>
#include <cstdlib>

#include "pc/host/backend.h"

namespace pc::host {

std::unique_ptr<Backend> make_window_backend() {
    std::fputs("this program has no window: QUORVAN_HOST=headless runs it\n", stderr);
    std::exit(2);
}

} // namespace pc::host
