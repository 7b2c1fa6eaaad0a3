// The speaker's square wave and the console bell, made in the audio thread from the
// frequency the program set last. Only the sound is made here: the program's timing runs
// on its own clock and never waits for audio.
#include "pc/host/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace pc::host {
namespace {

constexpr double LOW_PASS_HZ = 7000;
constexpr double PI = 3.14159265358979323846;

// The polynomial band-limited step: smooths an edge of the square at phase t over the
// two samples around it.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double ToneSynth::Voice::next(double ramp_step) {
    envelope = sounding ? std::min(1.0, envelope + ramp_step) : std::max(0.0, envelope - ramp_step);
    if (envelope == 0.0) {
        phase = 0; // a new note starts on a rising edge, from zero
        return 0.0;
    }
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += poly_blep(phase, step);
    value -= poly_blep(std::fmod(phase + 0.5, 1.0), step);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
    return value * envelope;
}

ToneSynth::ToneSynth(int sample_rate)
    : rate_(sample_rate), ramp_step_(1000.0 / (RAMP_MS * sample_rate)),
      low_pass_(1.0 - std::exp(-2.0 * PI * LOW_PASS_HZ / sample_rate)) {}

void ToneSynth::set_frequency(int frequency_hz) {
    // Above the audible band the cone cannot follow: nothing is heard.
    if (frequency_hz <= 0 || frequency_hz >= rate_ * 0.45) {
        tone_.sounding = false;
        return;
    }
    tone_.step = frequency_hz / rate_;
    tone_.sounding = true;
}

void ToneSynth::start_bell() {
    bell_.step = BELL_HZ / rate_;
    bell_left_ = static_cast<int>(rate_ * BELL_MS / 1000);
}

void ToneSynth::render(float* out, int count) {
    const bool tone_on = tone_.sounding;
    for (int i = 0; i < count; ++i) {
        tone_.sounding = tone_on && !muted_;
        bell_.sounding = bell_left_ > 0 && !muted_;
        if (bell_left_ > 0) --bell_left_;
        const double mixed = (tone_.next(ramp_step_) + bell_.next(ramp_step_)) * LEVEL;
        filtered_ += low_pass_ * (mixed - filtered_);
        out[i] = static_cast<float>(filtered_);
    }
    tone_.sounding = tone_on;
}

SdlAudio::SdlAudio() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256; // about 5 ms: tones start and stop close to when the program says
    want.callback = callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    synth_ = std::make_unique<ToneSynth>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    SdlAudio& audio = *static_cast<SdlAudio*>(self);
    ToneSynth& synth = *audio.synth_;
    synth.set_muted(audio.muted_.load());
    synth.set_frequency(audio.frequency_hz_.load());
    const unsigned bells = audio.bells_.load();
    if (bells != audio.bells_started_) {
        audio.bells_started_ = bells;
        synth.start_bell();
    }
    synth.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

} // namespace pc::host
