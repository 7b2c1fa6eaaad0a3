// SDL's keyboard in the terms of the shared key table: SDL scancodes are the USB HID usage
// numbers PhysicalKey uses, and SDL's modifier bits become KeyModifiers.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "pc/host/physical_keys.h"

namespace pc::host {

inline PhysicalKey physical_key(SDL_Scancode scancode) {
    return static_cast<PhysicalKey>(scancode);
}

// SDL_Keymod bits, lock keys included.
KeyModifiers key_modifiers(std::uint16_t modifiers);

inline DosKey dos_key(SDL_Scancode scancode, std::uint16_t modifiers) {
    return dos_key(physical_key(scancode), key_modifiers(modifiers));
}

inline HostKey host_key(SDL_Scancode scancode, std::uint16_t modifiers) {
    return host_key(physical_key(scancode), key_modifiers(modifiers));
}

} // namespace pc::host
