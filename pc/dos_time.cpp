// The DOS date and time: the machine's wall clock (QUORVAN_CLOCK on the headless backend).
#include <ctime>

#include "pc/clock.h"
#include "pc/dos.h"

namespace pc::dos {

DateTime local_date_time() {
    const std::time_t now = pc::wall_time();
    std::tm parts{};
    if (const std::tm* local = std::localtime(&now)) parts = *local;
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

} // namespace pc::dos
