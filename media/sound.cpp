// Delays, speaker tones and the two sound effects. The speaker is PIT channel 2 behind
// the gate at port 0x61: it sounds while bits 0 (timer gate) and 1 (speaker data) are set.
#include "media/sound.h"

#include <cstdint>

#include "pc/clock.h"
#include "pc/speaker.h"

void delay_ms(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    pc::wait_until(pc::clock_ms() + milliseconds);
}

void tone(std::int16_t frequency_hz, std::int16_t duration_ms) {
    std::uint8_t saved_gate = 0;
    if (frequency_hz != 0) {
        if (duration_ms < 75) duration_ms = 75; // an audible note lasts at least 75 ms
        // Channel 2, low byte then high byte, mode 3 (square wave), binary counting.
        pc::port_out(pc::PORT_PIT_COMMAND, 0xB6);
        const auto divisor = static_cast<std::uint16_t>(static_cast<std::int32_t>(pc::PIT_HZ) /
                                                        std::int32_t{frequency_hz});
        pc::port_out(pc::PORT_PIT_CHANNEL2, static_cast<std::uint8_t>(divisor & 0xFF));
        pc::port_out(pc::PORT_PIT_CHANNEL2, static_cast<std::uint8_t>(divisor >> 8));
        saved_gate = pc::port_in(pc::PORT_SPEAKER_GATE);
        pc::port_out(pc::PORT_SPEAKER_GATE, saved_gate | 0x03);
    }
    delay_ms(duration_ms);
    if (frequency_hz != 0) pc::port_out(pc::PORT_SPEAKER_GATE, saved_gate);
}

void falling_sweep() {
    for (int hz = 3000; hz > 1000; hz -= 100) tone(static_cast<std::int16_t>(hz), 100);
}

void alarm_beeps() {
    for (int i = 0; i < 9; ++i) {
        tone(440, 300);
        tone(1760, 300);
    }
}
