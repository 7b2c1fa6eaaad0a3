// Power on and off: chooses the backend (QUORVAN_HOST), ends the program.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc::host {
class Backend;
}

namespace pc {

// Starts the machine on the program's backend that QUORVAN_HOST names, else on its default
// (the window in the program, the page in the browser build).
void power_on();

// Ends the program with the exit code; the window closes, audio stops.
[[noreturn]] void power_off(int exit_code);

// What closing the window does: by default it ends the program, as switching the PC off
// would. A program that ends its own way on Esc (writing what it has found, ending what it
// started) has the close typed as Esc instead.
enum class WindowClose { power_off, escape };
void set_window_close(WindowClose what);
WindowClose window_close();

// Whether the machine runs headless: no frame is looked at, the clock is virtual.
bool is_headless();

// Starts the machine on the given backend (for tests of a backend).
void power_on(std::unique_ptr<host::Backend> backend);

// Starts the machine on the backend that make returns, made once the one before is shut down.
void power_on_with(const std::function<std::unique_ptr<host::Backend>()>& make);

// The headless machine's own, for the tests and tools that run on it (a program that calls
// them links the headless backend):
//
// Powers on a fresh headless machine with the given key script; the other headless settings
// still come from the environment.
void power_on_headless(std::string_view key_script);

// Whether headless machines keep their tones in memory (for tests; off at start), and the
// tones kept since the headless machine powered on: "START_MS FREQUENCY_HZ DURATION_MS", the
// console bell as "START_MS bell 0". The tones go to QUORVAN_TONES all the same.
void keep_headless_tones(bool keep);
const std::vector<std::string>& headless_tones();

} // namespace pc
