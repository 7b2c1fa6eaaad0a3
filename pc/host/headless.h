// The headless backend: no window, no audio; keys from a script, a virtual clock. Its
// services for tests and tools (power_on_headless, the tones kept) are in pc/machine.h.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "pc/host/backend.h"

namespace pc::host {

// Settings come from the environment: QUORVAN_KEYS (unless a script is given),
// QUORVAN_CLOCK, QUORVAN_TONES, QUORVAN_VGA (0 reports no VGA).
std::unique_ptr<Backend> make_headless_backend(std::string_view key_script);
std::unique_ptr<Backend> make_headless_backend();

// Virtual milliseconds after the script has run out that key polls may go on.
constexpr std::int32_t IDLE_POLL_LIMIT_MS = 600000;

} // namespace pc::host
