// The speaker's sound: the right pitch, and no click where a tone starts, stops or is muted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pc/host/sdl/sdl_audio.h"

namespace {

using pc::host::ToneSynth;

// Renders sound from a ToneSynth into memory and measures the samples, so no audio device takes
// part. Pitch is measured by counting upward zero crossings, loudness by the highest magnitude
// within a time window. The synth carries its state from one render to the next, so a test changes
// a setting between two renders and looks for the ramp at the start of the second.
constexpr int RATE = 48000;
constexpr float LEVEL = ToneSynth::LEVEL;

std::vector<float> render(ToneSynth& synth, int ms) {
    std::vector<float> out(static_cast<std::size_t>(RATE) * ms / 1000);
    synth.render(out.data(), static_cast<int>(out.size()));
    return out;
}

// The range stops at the end of the buffer, and an empty range gives 0, which would pass a check
// for silence.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

std::size_t samples(double ms) {
    return static_cast<std::size_t>(RATE * ms / 1000);
}

int rising_crossings(const std::vector<float>& s) {
    int n = 0;
    // Needs a sample below zero first, so a wave counts once per period and pure silence not at
    // all.
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SpeakerSound, SquareWaveHasThePitchAndLevel) {
    for (int hz : {131, 440, 1000, 4186}) {
        ToneSynth synth(RATE);
        synth.set_frequency(hz);
        // Over one full second the number of crossings equals the frequency in Hz.
        const std::vector<float> s = render(synth, 1000);
        EXPECT_NEAR(rising_crossings(s), hz, 2) << hz << " Hz";
        EXPECT_NEAR(peak(s, samples(10), s.size()), LEVEL, LEVEL * 0.25) << hz << " Hz";
    }
}

TEST(SpeakerSound, StartAndStopRampInsteadOfJumping) {
    ToneSynth synth(RATE);
    std::vector<float> silence = render(synth, 10);
    EXPECT_EQ(peak(silence, 0, silence.size()), 0.0f);

    synth.set_frequency(440);
    const std::vector<float> start = render(synth, 20);
    EXPECT_LT(peak(start, 0, samples(0.5)), LEVEL * 0.3f); // rises over milliseconds
    EXPECT_GT(peak(start, samples(5), samples(20)), LEVEL * 0.8f);

    synth.set_frequency(0);
    const std::vector<float> stop = render(synth, 20);
    EXPECT_GT(peak(stop, 0, samples(1)), LEVEL * 0.3f); // not cut off at once
    EXPECT_LT(peak(stop, samples(5), samples(20)), 1e-4f);
}

TEST(SpeakerSound, FrequencyChangeGoesOnWithoutAGap) {
    ToneSynth synth(RATE);
    synth.set_frequency(440);
    std::vector<float> s = render(synth, 50);
    synth.set_frequency(660);
    const std::vector<float> after = render(synth, 50);
    s.insert(s.end(), after.begin(), after.end());
    // The change falls at 50 ms; a pause filling one of these 1 ms windows would pull its peak
    // down.
    for (double ms = 40; ms < 60; ms += 1)
        EXPECT_GT(peak(s, samples(ms), samples(ms + 1)), LEVEL * 0.8f) << ms << " ms";
    // 660 Hz for 50 ms makes 33 periods.
    EXPECT_NEAR(rising_crossings(after), 33, 1);
}

TEST(SpeakerSound, BellSoundsAShortBeepOfItsOwnAndMuteSilences) {
    ToneSynth synth(RATE);
    synth.start_bell();
    const std::vector<float> bell = render(synth, 200);
    EXPECT_GT(peak(bell, samples(5), samples(95)), LEVEL * 0.8f);
    EXPECT_LT(peak(bell, samples(110), bell.size()), 1e-4f);
    const std::vector<float> first(bell.begin(), bell.begin() + samples(100));
    EXPECT_NEAR(rising_crossings(first), ToneSynth::BELL_HZ / 10, 1);

    synth.set_frequency(440);
    // Lets the tone reach full level, so that the fade after muting has something to fade from.
    render(synth, 20);
    synth.set_muted(true);
    const std::vector<float> muted = render(synth, 20);
    EXPECT_GT(peak(muted, 0, samples(1)), LEVEL * 0.3f); // fades rather than cuts
    EXPECT_LT(peak(muted, samples(5), muted.size()), 1e-4f);
    // The tone returns without a new set_frequency: muting keeps the frequency.
    synth.set_muted(false);
    const std::vector<float> back = render(synth, 20);
    EXPECT_GT(peak(back, samples(5), back.size()), LEVEL * 0.8f);
}

} // namespace
