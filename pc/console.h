// The terminal the program was started from (mode -1): standard output.
#pragma once
#include <string_view>

namespace pc {

void console_write(std::string_view text);

} // namespace pc
