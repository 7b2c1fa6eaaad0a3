// The keyboard buffer: codes as DOS console input delivers them.
#include "pc/keyboard.h"

#include <deque>

#include "pc/host/backend.h"
#include "pc/video.h"

namespace pc {
namespace {

std::deque<std::uint8_t> buffer;
int repeat_delay_ms = 500;
int repeat_rate = 10;

// How long one pump may wait: short while a frame is due, else long (the backend
// wakes at once on input).
std::int32_t pump_timeout_ms() {
    return present_pending() ? 16 : 250;
}

} // namespace

bool key_waiting() {
    present();
    if (!buffer.empty()) return true;
    host::backend().pump(0);
    if (!buffer.empty()) return true;
    // Nothing waiting: give the host a moment so that polling loops never spin.
    host::wait_until_ms(host::backend().now_ms() + 1);
    return !buffer.empty();
}

std::uint8_t read_code() {
    while (buffer.empty()) {
        present();
        host::wait_for_input(pump_timeout_ms());
    }
    const std::uint8_t code = buffer.front();
    buffer.pop_front();
    return code;
}

void push_code(std::uint8_t code) {
    buffer.push_back(code);
}

bool key_buffer_empty() {
    return buffer.empty();
}

void clear_keyboard() {
    buffer.clear();
}

void set_typematic(int delay_ms, int rate_per_second) {
    repeat_delay_ms = delay_ms;
    repeat_rate = rate_per_second;
}

int typematic_delay_ms() {
    return repeat_delay_ms;
}
int typematic_rate() {
    return repeat_rate;
}

} // namespace pc
