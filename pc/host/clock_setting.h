// QUORVAN_CLOCK: the Unix second the wall clock of a virtual-clock machine starts at.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc::host {

// The range taken: 1970-01-01 00:00:00 to 9999-12-31 23:59:59 UTC, the years local time
// shows with four digits.
constexpr std::int64_t CLOCK_SETTING_MIN = 0;
constexpr std::int64_t CLOCK_SETTING_MAX = 253402300799;

// The seconds a setting names: decimal digits only, within the range.
std::optional<std::int64_t> parse_clock_setting(std::string_view text);

// QUORVAN_CLOCK when set and not empty, else the host's time now. Any other value ends
// the program with exit code 2 and a message naming the range.
std::int64_t clock_setting_or_now();

} // namespace pc::host
