// PIT channel 2 and the speaker gate. The speaker sounds while bits 0 (timer 2 gate) and
// 1 (speaker data) of port 0x61 are both set, at 1193180 / divisor hertz.
#include "pc/speaker.h"

#include "pc/host/backend.h"

namespace pc {
namespace {

std::uint16_t divisor = 0; // 0 counts as 65536, as on the PIT
std::uint8_t latch_low = 0;
bool expect_high = false;
std::uint8_t gate = 0;
int sounding_hz = 0;

int frequency_of(std::uint16_t d) {
    const std::uint32_t count = d == 0 ? 65536u : d;
    return static_cast<int>((PIT_HZ + count / 2) / count);
}

void update_speaker() {
    const int hz = (gate & 3) == 3 ? frequency_of(divisor) : 0;
    if (hz == sounding_hz) return;
    sounding_hz = hz;
    host::backend().speaker(hz);
}

} // namespace

void port_out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case PORT_PIT_COMMAND:
        // Only channel 2, low byte then high byte, is modelled (0xB6 and its kin).
        if ((value & 0xC0) == 0x80) expect_high = false;
        break;
    case PORT_PIT_CHANNEL2:
        if (!expect_high) {
            latch_low = value;
            expect_high = true;
        } else {
            divisor = static_cast<std::uint16_t>(latch_low | (value << 8));
            expect_high = false;
            update_speaker();
        }
        break;
    case PORT_SPEAKER_GATE:
        gate = value;
        update_speaker();
        break;
    default:
        break;
    }
}

std::uint8_t port_in(std::uint16_t port) {
    if (port == PORT_SPEAKER_GATE) return gate;
    if (port == PORT_PIT_CHANNEL2) return static_cast<std::uint8_t>(divisor & 0xFF);
    return 0xFF;
}

void console_bell() {
    host::backend().bell();
}

int speaker_frequency_hz() {
    return sounding_hz;
}

std::uint16_t speaker_divisor() {
    return divisor;
}

void reset_speaker() {
    divisor = 0;
    latch_low = 0;
    expect_high = false;
    gate = 0;
    sounding_hz = 0;
}

} // namespace pc
