// Power on and off: chooses the backend (QUORVAN_HOST), ends the program.
#pragma once

namespace pc {

// Starts the machine. The backend is sdl unless QUORVAN_HOST=headless.
void power_on();

// Ends the program with the exit code; the window closes, audio stops.
[[noreturn]] void power_off(int exit_code);

bool is_headless();

} // namespace pc
