// Power on and off: the backend is chosen once, from QUORVAN_HOST, among the program's own.
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "pc/host/backend.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {
namespace {

// Holds the one backend the machine runs on and replaces it at each power-on: the old one is shut
// down and destroyed, the devices are reset, then the new one is installed. Device code reaches it
// through backend(), while power_off shuts it down and ends the process. The window-close setting
// sits apart from this and survives a new power-on.
std::unique_ptr<host::Backend> current;
WindowClose on_window_close = WindowClose::power_off;

// Runs while current is empty, so a reset must not call backend(), which would create a headless
// machine; reset_video and reset_speaker only set their own state.
void reset_devices() {
    reset_video();
    clear_keyboard();
    reset_speaker();
}

const host::BackendChoice* program_backend(std::string_view name) {
    for (const host::BackendChoice& choice : host::program_backends())
        if (choice.name == name) return &choice;
    return nullptr;
}

// QUORVAN_HOST names a backend this program does not have. The child backend is for
// programs started by another, so it is not offered.
[[noreturn]] void refuse_backend(const std::string& name) {
    if (name == "sdl") {
        std::fputs("this program has no window: QUORVAN_HOST=headless runs it\n", stderr);
        std::exit(2);
    }
    std::string offered;
    for (const host::BackendChoice& choice : host::program_backends()) {
        if (choice.name == "child") continue;
        if (!offered.empty()) offered += " or ";
        offered += choice.name;
    }
    std::fprintf(stderr, "QUORVAN_HOST: unknown backend '%s' (use %s)\n", name.c_str(),
                 offered.c_str());
    std::exit(2);
}

} // namespace

namespace host {
Backend& backend() {
    if (!current) {
        // Anything touching the hardware before power_on gets a headless machine.
        const BackendChoice* headless = program_backend("headless");
        if (!headless) {
            std::fputs("the machine was used before power-on\n", stderr);
            std::abort();
        }
        current = headless->make();
    }
    return *current;
}
} // namespace host

void power_on() {
    const char* setting = std::getenv("QUORVAN_HOST");
    const std::span<const host::BackendChoice> backends = host::program_backends();
    const host::BackendChoice* choice = nullptr;
    // An empty variable counts as unset and takes the first backend in the list.
    if (setting && *setting)
        choice = program_backend(setting);
    else if (!backends.empty())
        choice = &backends.front();
    // A null setting gets here only when the list is empty; it becomes "" because a std::string
    // cannot be built from null.
    if (!choice) refuse_backend(setting ? setting : "");
    power_on_with(choice->make);
}

void power_on_with(const std::function<std::unique_ptr<host::Backend>()>& make) {
    // The old backend is gone before make runs, so the two never hold the same devices at once.
    if (current) current->shutdown();
    current.reset();
    reset_devices();
    current = make();
}

// Here the new backend already exists while the old one shuts down; power_on_with avoids that
// overlap.
void power_on(std::unique_ptr<host::Backend> backend) {
    if (current) current->shutdown();
    current.reset();
    reset_devices();
    current = std::move(backend);
}

void power_off(int exit_code) {
    std::fflush(stdout);
    // Shutdown comes before std::exit, which destroys current along with the other statics.
    if (current) current->shutdown();
    std::fflush(stderr);
    std::exit(exit_code);
}

void set_window_close(WindowClose what) {
    on_window_close = what;
}

WindowClose window_close() {
    return on_window_close;
}

bool is_headless() {
    // Tests current directly, so asking before power-on answers false and creates nothing.
    return current && !current->shows_frames();
}

} // namespace pc
