// PIT channel 2 and the speaker gate (ports 0x42, 0x43, 0x61), and the console bell.
#pragma once
#include <cstdint>

namespace pc {

constexpr std::uint16_t PORT_PIT_CHANNEL2 = 0x42;
constexpr std::uint16_t PORT_PIT_COMMAND = 0x43;
constexpr std::uint16_t PORT_SPEAKER_GATE = 0x61;
constexpr std::uint32_t PIT_HZ = 1193180;

void port_out(std::uint16_t port, std::uint8_t value);
std::uint8_t port_in(std::uint16_t port);

// The console's short beep (the bell character sent to the console).
void console_bell();

// Frequency the speaker sounds now, 0 when silent.
int speaker_frequency_hz();

// The divisor last latched into channel 2.
std::uint16_t speaker_divisor();

// Power-on state: silent, gate closed.
void reset_speaker();

} // namespace pc
