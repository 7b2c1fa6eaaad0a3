// Keys typed on the start-up terminal, for the times the window is hidden (mode -1).
#pragma once
#include <cstdint>

namespace pc::host {

// True when standard input is a terminal the user can type on.
bool terminal_has_keyboard();

// Waits up to timeout_ms for keys on the terminal and pushes them as DOS codes.
// Returns true when at least one key was pushed. The terminal is raw only meanwhile; a
// hang-up, interrupt, quit, termination or stop signal puts the user's settings back
// before it ends or stops the program.
bool pump_terminal_keys(std::int32_t timeout_ms);

// For the program's other threads: the signals above then always reach the program's
// thread, which alone switches the terminal's settings.
void keep_terminal_signals_off_this_thread();

// Puts the user's settings back if ours are on, for an end of the program that cannot go the
// usual way (async-signal-safe).
void put_back_terminal_settings();

} // namespace pc::host
