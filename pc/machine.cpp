// Power on and off: the backend is chosen once, from QUORVAN_HOST.
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pc/host/backend.h"
#include "pc/host/child_backend.h"
#include "pc/host/headless.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {
namespace {

// Owns the one backend through which the devices reach the host, and swaps it when the machine
// powers on. Each power-on shuts the old backend down, puts the devices back to their start state
// and then installs the new one. backend() returns a reference to whatever is installed, so one
// kept across a power-on would dangle. The headless flag is set separately beside each
// installation and must stay in step with it.
std::unique_ptr<host::Backend> current;
bool headless = false;

void reset_devices() {
    reset_video();
    clear_keyboard();
    reset_speaker();
}

} // namespace

namespace host {
Backend& backend() {
    if (!current) {
        // Anything touching the hardware before power_on gets a headless machine.
        current = make_headless_backend();
        headless = true;
    }
    return *current;
}
} // namespace host

void power_on() {
    const char* choice = std::getenv("QUORVAN_HOST");
    if (current) current->shutdown();
    current.reset();
    reset_devices();
    if (choice && std::strcmp(choice, "headless") == 0) {
        current = host::make_headless_backend();
        headless = true;
    } else if (choice && std::strcmp(choice, "child") == 0) {
        // Started by another program on its screen (pc/child.h).
        current = host::make_child_backend();
        headless = false;
    } else {
        // Unset, empty and "sdl" all pass on to the default backend; another word, even "SDL" in
        // capitals, ends the program with code 2.
        if (choice && *choice && std::strcmp(choice, "sdl") != 0) {
            std::fprintf(stderr, "QUORVAN_HOST: unknown backend '%s' (use sdl or headless)\n",
                         choice);
            std::exit(2);
        }
#ifdef __EMSCRIPTEN__
        current = host::make_web_backend(); // the browser build's monitor is the page
#else
        current = host::make_window_backend();
#endif
        headless = false;
    }
}

// The flag ends up false whatever kind of backend is passed in. After a null pointer, the next
// backend() call installs a headless one and sets it.
void power_on(std::unique_ptr<host::Backend> backend) {
    if (current) current->shutdown();
    current.reset();
    reset_devices();
    current = std::move(backend);
    headless = false;
}

void power_on_headless(std::string_view key_script) {
    if (current) current->shutdown();
    reset_devices();
    current = host::make_headless_backend(key_script);
    headless = true;
}

void power_off(int exit_code) {
    std::fflush(stdout);
    if (current) current->shutdown();
    // Flushed after the shutdown, so that anything the backend reports while closing is included.
    std::fflush(stderr);
    std::exit(exit_code);
}

bool is_headless() {
    return headless;
}

void keep_headless_tones(bool keep) {
    host::keep_headless_tones(keep);
}

const std::vector<std::string>& headless_tones() {
    return host::headless_tone_log();
}

} // namespace pc
