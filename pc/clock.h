// The system clock. Every wait presents the screen if it changed and sleeps.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc {

// Milliseconds since the program started (virtual on the headless backend). 64 bits, so
// that no clock comes to an end or wraps round after 24.8 days as 32 bits would.
std::int64_t clock_ms();

// Waits until clock_ms() >= target_ms, presenting the screen and sleeping, never spinning.
void wait_until(std::int64_t target_ms);

// Local wall-clock time in seconds (QUORVAN_CLOCK on the headless backend when set).
std::time_t wall_time();

} // namespace pc
