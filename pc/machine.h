// Power on and off: chooses the backend (QUORVAN_HOST), ends the program.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc::host {
class Backend;
}

namespace pc {

// Starts the machine. The backend is sdl unless QUORVAN_HOST=headless.
void power_on();

// Ends the program with the exit code; the window closes, audio stops.
[[noreturn]] void power_off(int exit_code);

bool is_headless();

// Starts the machine on the given backend (for tests of a backend).
void power_on(std::unique_ptr<host::Backend> backend);

// Powers on a fresh headless machine with the given key script (for tests and tools);
// the other headless settings still come from the environment.
void power_on_headless(std::string_view key_script);

// Whether headless machines keep their tones in memory (for tests; off at start), and the
// tones kept since the headless machine powered on: "START_MS FREQUENCY_HZ DURATION_MS", the
// console bell as "START_MS bell 0".
void keep_headless_tones(bool keep);
const std::vector<std::string>& headless_tones();

} // namespace pc
