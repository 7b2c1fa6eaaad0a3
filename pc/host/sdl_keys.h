// Physical keys (SDL scancodes, US layout) to the codes DOS console input delivers,
// the host's own keys, and the keyboard's typematic repeat.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

namespace pc::host {

// No code, one ordinary code, or a prefix (0 or 224) and a scan code.
struct DosKey {
    int count = 0;
    std::array<std::uint8_t, 2> codes{};

    friend bool operator==(const DosKey&, const DosKey&) = default;
};

// What the key with these modifiers (SDL_Keymod bits, lock keys included) delivers.
DosKey dos_key(SDL_Scancode scancode, std::uint16_t modifiers);

// Keys the host keeps for itself; they never reach the program.
enum class HostKey { none, toggle_full_screen, screenshot, toggle_mute };
HostKey host_key(SDL_Scancode scancode, std::uint16_t modifiers);

// The typematic repeat of the key held last: the first repeat after delay_ms, then
// rate_per_second repeats a second while it stays down.
class Typematic {
  public:
    void press(SDL_Scancode scancode, std::int64_t now_ms, int delay_ms, int rate_per_second);
    void release(SDL_Scancode scancode);
    void release_all() { held_ = SDL_SCANCODE_UNKNOWN; }

    // The key to repeat now, or SDL_SCANCODE_UNKNOWN. One repeat per call at most; a repeat
    // missed while nobody looked is dropped rather than delivered late.
    SDL_Scancode due(std::int64_t now_ms);

    // Milliseconds until the next repeat (a large number when no key is held).
    std::int32_t wait_ms(std::int64_t now_ms) const;

  private:
    SDL_Scancode held_ = SDL_SCANCODE_UNKNOWN;
    double next_ms_ = 0;
    double interval_ms_ = 0;
};

} // namespace pc::host
