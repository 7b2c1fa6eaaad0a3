/*
 * Turns the decimal text of an environment variable into the starting second of the wall clock,
 * falling back to the host's time when there is no text and ending the program when the text is
 * refused.
 */
#include "pc/host/clock_setting.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pc::host {

std::optional<std::int64_t> parse_clock_setting(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
        // Checked after each digit, so the value carried on is at most 253402300799 and the next
        // step gives at most 2534023007999, far inside 64 bits however long the text is.
        if (seconds > CLOCK_SETTING_MAX) return std::nullopt; // before it could overflow
    }
    return seconds >= CLOCK_SETTING_MIN ? std::optional(seconds) : std::nullopt;
}

std::int64_t clock_setting_or_now() {
    const char* text = std::getenv("QUORVAN_CLOCK");
    if (!text || !*text) return static_cast<std::int64_t>(std::time(nullptr));
    if (const std::optional<std::int64_t> seconds = parse_clock_setting(text)) return *seconds;
    std::fprintf(stderr,
                 "QUORVAN_CLOCK: '%s' is not a time in Unix seconds from %lld to %lld "
                 "(1970-01-01 to 9999-12-31 UTC)\n",
                 text, static_cast<long long>(CLOCK_SETTING_MIN),
                 static_cast<long long>(CLOCK_SETTING_MAX));
    std::exit(2);
}

} // namespace pc::host
