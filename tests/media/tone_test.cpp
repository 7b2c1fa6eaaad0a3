// Delays, single tones and the two sound effects, as the speaker sounds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound.h"
#include "pc/clock.h"
#include "pc/speaker.h"
#include "pc/tones.h"
#include "support/test_support.h"

namespace {

// The whole hertz the speaker sounds for a requested frequency: the timer counts
// 1193180 Hz down by a whole divisor.
int sounded_hz(int frequency_hz) {
    // Both steps are integer arithmetic: the divisor is cut off, then the pitch is rounded to the
    // nearest hertz. 440 gives 2711 and comes back as 440, but 3951 gives 301 and comes back as
    // 3964. A frequency of 0 would divide by zero, so silent cases must not reach this.
    const int divisor = 1193180 / frequency_hz;
    return (1193180 + divisor / 2) / divisor;
}

// Builds one entry in the form test::tones() records, such as "0 440 75": start, sounded hertz,
// length.
std::string line(int start_ms, int frequency_hz, int duration_ms) {
    return std::to_string(start_ms) + " " + std::to_string(sounded_hz(frequency_hz)) + " " +
           std::to_string(duration_ms);
}

class Tones : public testing::Test {
  protected:
    void SetUp() override { test::boot(""); }
};

TEST_F(Tones, DelayWaitsOnTheClock) {
    pc::delay_ms(250);
    EXPECT_EQ(pc::clock_ms(), 250);
    pc::delay_ms(0);
    pc::delay_ms(-40);
    EXPECT_EQ(pc::clock_ms(), 250);
    pc::delay_ms(1);
    EXPECT_EQ(pc::clock_ms(), 251);
}

TEST_F(Tones, ShortToneLastsTheMinimumAndProgramsTheTimer) {
    // 0x30 leaves bits 0 and 1 clear, so reading the same value back after the tone shows that the
    // speaker bits were switched off again and the others kept.
    pc::port_out(pc::PORT_SPEAKER_GATE, 0x30); // unrelated bits of port 0x61 survive
    pc::tone(440, 10);
    EXPECT_EQ(test::tones(), (std::vector<std::string>{"0 440 75"}));
    EXPECT_EQ(pc::speaker_divisor(), 2711);
    EXPECT_EQ(pc::port_in(pc::PORT_SPEAKER_GATE), 0x30);
    EXPECT_EQ(pc::speaker_frequency_hz(), 0);
    EXPECT_EQ(pc::clock_ms(), 75);
}

TEST_F(Tones, DurationsAsTheSpeakerSoundsThem) {
    struct Case {
        std::int16_t frequency_hz, duration_ms;
        int sounded_ms; // -1: silent
        int elapsed_ms;
    };
    // With a pitch, anything under 75 ms, negatives included, is stretched to 75. Frequency 0 is a
    // rest without that minimum: 10 ms lasts 10, and a negative length takes no time.
    const Case cases[] = {
        {440, 300, 300, 300},  {440, 75, 75, 75},     {440, 74, 75, 75}, {440, -5, 75, 75},
        {440, -32768, 75, 75}, {0, 10, -1, 10},       {0, 1, -1, 1},     {0, -5, -1, 0},
        {0, 0, -1, 0},         {3951, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency_hz << " Hz, " << c.duration_ms << " ms");
        // A fresh boot per case puts the clock back to 0 and empties the tone list, which the
        // expectations below count from.
        test::boot("");
        pc::tone(c.frequency_hz, c.duration_ms);
        EXPECT_EQ(pc::clock_ms(), c.elapsed_ms);
        if (c.sounded_ms < 0)
            EXPECT_TRUE(test::tones().empty());
        else
            EXPECT_EQ(test::tones(),
                      (std::vector<std::string>{line(0, c.frequency_hz, c.sounded_ms)}));
        EXPECT_EQ(pc::port_in(pc::PORT_SPEAKER_GATE) & 3, 0);
    }
}

TEST_F(Tones, FallingSweep) {
    falling_sweep();
    std::vector<std::string> expected;
    // Twenty steps from 3000 Hz down to 1100 Hz, each starting as the one before ends, so 2000 ms
    // in all.
    for (int k = 0; k < 20; ++k) expected.push_back(line(100 * k, 3000 - 100 * k, 100));
    EXPECT_EQ(test::tones(), expected);
    EXPECT_EQ(pc::clock_ms(), 2000);
}

TEST_F(Tones, AlarmBeeps) {
    alarm_beeps();
    std::vector<std::string> expected;
    for (int k = 0; k < 18; ++k) expected.push_back(line(300 * k, k % 2 ? 1760 : 440, 300));
    EXPECT_EQ(test::tones(), expected);
    EXPECT_EQ(pc::clock_ms(), 5400);
}

} // namespace
