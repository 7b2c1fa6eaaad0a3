// The headless backend: no window, no audio; keys from a script, a virtual clock.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/backend.h"

namespace pc::host {

// Settings come from the environment: QUORVAN_KEYS (unless a script is given),
// QUORVAN_CLOCK, QUORVAN_TONES, QUORVAN_VGA (0 reports no VGA).
std::unique_ptr<Backend> make_headless_backend(std::string_view key_script);

// Whether headless machines keep their tones in memory (for tests; off at start). The
// tones go to QUORVAN_TONES all the same.
void keep_headless_tones(bool keep);

// Tones recorded since the headless machine powered on, when kept: "START_MS FREQUENCY_HZ
// DURATION_MS", the console bell as "START_MS bell 0".
const std::vector<std::string>& headless_tone_log();

// Virtual milliseconds after the script has run out that key polls may go on.
constexpr std::int32_t IDLE_POLL_LIMIT_MS = 600000;

} // namespace pc::host
