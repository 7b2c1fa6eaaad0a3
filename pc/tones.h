// The delay every screen waits with and the speaker tone every sound is made of.
#pragma once
#include <cstdint>

namespace pc {

// Waits on the clock; nothing for 0 or less.
void delay_ms(std::int32_t milliseconds);
// Sounds the frequency for the duration (at least 75 ms), then silences the speaker; 0 is a
// rest of that length.
void tone(std::int16_t frequency_hz, std::int16_t duration_ms);

} // namespace pc
