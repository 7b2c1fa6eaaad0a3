// The speaker ports and the tone record.
#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/speaker.h"
#include "support/test_support.h"

namespace {

// The divisor goes through one 8-bit port in two writes, low byte first, after the command. For
// 2711, which is 0x0A97, the port gets 0x97 and then 0x0A; swapping the writes would program
// another pitch.
void program_divisor(std::uint16_t divisor) {
    pc::port_out(pc::PORT_PIT_COMMAND, 0xB6);
    pc::port_out(pc::PORT_PIT_CHANNEL2, divisor & 0xFF);
    pc::port_out(pc::PORT_PIT_CHANNEL2, divisor >> 8);
}

TEST(Speaker, SoundsOnlyWhileBothGateBitsAreSet) {
    test::boot("");
    program_divisor(2711);
    EXPECT_EQ(pc::speaker_frequency_hz(), 0);
    // The port's value is kept so that bits 0 and 1 can be set on top of it and later put back
    // with the rest unchanged.
    const std::uint8_t saved = pc::port_in(pc::PORT_SPEAKER_GATE);
    pc::port_out(pc::PORT_SPEAKER_GATE, saved | 1); // gate alone: silent
    EXPECT_EQ(pc::speaker_frequency_hz(), 0);
    pc::port_out(pc::PORT_SPEAKER_GATE, saved | 3);
    EXPECT_EQ(pc::speaker_frequency_hz(), 440);
    pc::wait_until(pc::clock_ms() + 75);
    pc::port_out(pc::PORT_SPEAKER_GATE, saved);
    EXPECT_EQ(pc::speaker_frequency_hz(), 0);
    // A record reads start, frequency, duration. Having exactly one shows that the gate-only step
    // left no entry.
    ASSERT_EQ(test::tones().size(), 1u);
    EXPECT_EQ(test::tones()[0], "0 440 75");
}

TEST(Speaker, DivisorChangeWhileSoundingStartsANewTone) {
    test::boot("");
    program_divisor(2711);
    pc::port_out(pc::PORT_SPEAKER_GATE, 3);
    pc::wait_until(100);
    // The divisor arrives in two writes, yet only two tones may be recorded, so the half-written
    // value must not appear as a third.
    program_divisor(1193); // 1000 Hz
    pc::wait_until(150);
    pc::port_out(pc::PORT_SPEAKER_GATE, 0);
    ASSERT_EQ(test::tones().size(), 2u);
    EXPECT_EQ(test::tones()[0], "0 440 100");
    EXPECT_EQ(test::tones()[1], "100 1000 50");
    EXPECT_EQ(pc::speaker_divisor(), 1193);
}

TEST(Speaker, BellIsRecorded) {
    test::boot("");
    pc::wait_until(20);
    pc::console_bell();
    ASSERT_EQ(test::tones().size(), 1u);
    EXPECT_EQ(test::tones()[0], "20 bell 0");
}

} // namespace
