// The start-up terminal: standard output, flushed at once.
#include "pc/console.h"

#include <cstdio>

namespace pc {

void console_write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace pc
