// Keys typed on the start-up terminal, for the times the window is hidden (mode -1).
#pragma once
#include <cstdint>

namespace pc::host {

// True when standard input is a terminal the user can type on.
bool terminal_has_keyboard();

// Waits up to timeout_ms for keys on the terminal and pushes them as DOS codes.
// Returns true when at least one key was pushed.
bool pump_terminal_keys(std::int32_t timeout_ms);

} // namespace pc::host
