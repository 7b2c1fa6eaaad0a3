// The start-up terminal: standard output, flushed at once, and the backend's own view of it.
#include "pc/console.h"

#include <cstdio>

#include "pc/host/backend.h"

namespace pc {

void console_write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    host::backend().console(text);
}

} // namespace pc
