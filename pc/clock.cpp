// The system clock: milliseconds since power-on; waits present the screen and sleep.
#include "pc/clock.h"

#include <algorithm>

#include "pc/host/backend.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace pc {

std::int64_t clock_ms() {
    return host::backend().now_ms();
}

void wait_until(std::int64_t target_ms) {
    host::Backend& host = host::backend();
    for (;;) {
        present();
        const std::int64_t now = host.now_ms();
        if (now >= target_ms) return;
        // Wake for the next frame while changes wait to be shown.
        std::int64_t wake = target_ms;
        if (present_pending()) wake = std::min(wake, now + 16);
        host::wait_until_ms(wake);
    }
}

std::time_t wall_time() {
    return static_cast<std::time_t>(host::backend().wall_time());
}

} // namespace pc
