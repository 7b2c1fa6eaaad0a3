// SDL's modifier bits as the key table takes them; SDL's numbering checked against it.
#include "pc/host/sdl/sdl_keys.h"

namespace pc::host {

// Stops the build where SDL's scancodes and PhysicalKey disagree at sampled keys, since
// physical_key() casts one to the other with no table between.
static_assert(SDL_SCANCODE_A == static_cast<int>(PhysicalKey::a));
static_assert(SDL_SCANCODE_0 == static_cast<int>(PhysicalKey::digit0));
static_assert(SDL_SCANCODE_F12 == static_cast<int>(PhysicalKey::f12));
static_assert(SDL_SCANCODE_UP == static_cast<int>(PhysicalKey::up));
static_assert(SDL_SCANCODE_KP_PERIOD == static_cast<int>(PhysicalKey::keypad_period));
static_assert(SDL_SCANCODE_NONUSBACKSLASH == static_cast<int>(PhysicalKey::non_us_backslash));
static_assert(SDL_SCANCODE_RGUI == static_cast<int>(PhysicalKey::right_gui));

KeyModifiers key_modifiers(std::uint16_t modifiers) {
    KeyModifiers m;
    // The shift, ctrl and alt masks each join the left and right key's bits, so either key sets
    // the flag.
    m.shift = modifiers & KMOD_SHIFT;
    m.ctrl = modifiers & KMOD_CTRL;
    m.alt = modifiers & KMOD_ALT;
    // The lock bits tell that the lock is on, not that its key is held down.
    m.caps_lock = modifiers & KMOD_CAPS;
    m.num_lock = modifiers & KMOD_NUM;
    return m;
}

} // namespace pc::host
