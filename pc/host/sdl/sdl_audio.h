// The PC speaker through SDL audio: a square wave that never clicks, and the console bell.
#pragma once
#include <SDL.h>

#include <atomic>
#include <memory>

namespace pc::host {

// Makes the speaker's sound, sample by sample. Band-limited square waves (a polynomial
// correction at each edge) through a gentle low-pass, with short attack and release ramps
// on start, stop and mute; a frequency change keeps the phase, so nothing clicks.
class ToneSynth {
  public:
    explicit ToneSynth(int sample_rate);

    void set_frequency(int frequency_hz); // 0: silence
    void start_bell();                    // 800 Hz for 100 ms, mixed in
    void set_muted(bool muted) { muted_ = muted; }

    void render(float* out, int count);

    static constexpr float LEVEL = 0.2f; // peak of one square wave
    static constexpr double RAMP_MS = 2.5;
    static constexpr int BELL_HZ = 800;
    static constexpr int BELL_MS = 100;

  private:
    struct Voice {
        double phase = 0;    // 0..1
        double step = 0;     // cycles per sample
        double envelope = 0; // 0..1
        bool sounding = false;
        double next(double ramp_step);
    };

    double rate_;
    double ramp_step_;
    double low_pass_;
    double filtered_ = 0;
    bool muted_ = false;
    Voice tone_;
    Voice bell_;
    int bell_left_ = 0; // samples of bell still to sound
};

class SdlAudio {
  public:
    // Opens the default output device; without one the speaker is silent.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void speaker(int frequency_hz) { frequency_hz_.store(frequency_hz); }
    void bell() { bells_.fetch_add(1); }
    void toggle_mute() { muted_.store(!muted_.load()); }

  private:
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneSynth> synth_;
    // Written by the program, read by the audio thread.
    std::atomic<int> frequency_hz_{0};
    std::atomic<unsigned> bells_{0};
    std::atomic<bool> muted_{false};
    unsigned bells_started_ = 0; // audio thread only
};

} // namespace pc::host
