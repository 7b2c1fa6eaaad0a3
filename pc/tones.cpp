// The busy-wait delay and the speaker tone, as the program drives the hardware. The speaker
// is PIT channel 2 behind the gate at port 0x61: it sounds while bits 0 (timer gate) and 1
// (speaker data) are set.
#include "pc/tones.h"

#include <cstdint>

#include "pc/clock.h"
#include "pc/speaker.h"

namespace pc {

void delay_ms(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    wait_until(clock_ms() + milliseconds);
}

void tone(std::int16_t frequency_hz, std::int16_t duration_ms) {
    std::uint8_t saved_gate = 0;
    if (frequency_hz != 0) {
        if (duration_ms < 75) duration_ms = 75; // an audible note lasts at least 75 ms
        // Channel 2, low byte then high byte, mode 3 (square wave), binary counting.
        port_out(PORT_PIT_COMMAND, 0xB6);
        const auto divisor = static_cast<std::uint16_t>(static_cast<std::int32_t>(PIT_HZ) /
                                                        std::int32_t{frequency_hz});
        port_out(PORT_PIT_CHANNEL2, static_cast<std::uint8_t>(divisor & 0xFF));
        port_out(PORT_PIT_CHANNEL2, static_cast<std::uint8_t>(divisor >> 8));
        saved_gate = port_in(PORT_SPEAKER_GATE);
        port_out(PORT_SPEAKER_GATE, saved_gate | 0x03);
    }
    delay_ms(duration_ms);
    if (frequency_hz != 0) port_out(PORT_SPEAKER_GATE, saved_gate);
}

} // namespace pc
