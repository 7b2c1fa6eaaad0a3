// Power on and off: chooses the backend (QUORVAN_HOST), ends the program.
#pragma once
#include <string_view>

namespace pc {

// Starts the machine. The backend is sdl unless QUORVAN_HOST=headless.
void power_on();

// Ends the program with the exit code; the window closes, audio stops.
[[noreturn]] void power_off(int exit_code);

bool is_headless();

// Powers on a fresh headless machine with the given key script (for tests and tools);
// the other headless settings still come from the environment.
void power_on_headless(std::string_view key_script);

} // namespace pc
