// The sdl backend: the window is the monitor, SDL audio the speaker, the host keyboard
// the PC keyboard. Waits block in the event queue (or sleep) and never spin.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "pc/host/backend.h"
#include "pc/host/sdl_audio.h"
#include "pc/host/sdl_keys.h"
#include "pc/host/sdl_video.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace pc::host {
namespace {

using Clock = std::chrono::steady_clock;

class SdlBackend final : public Backend {
  public:
    SdlBackend() : start_(Clock::now()) {
        // Ctrl+C in the terminal ends the program as for any other.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, "Quorvan");
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            video_ = std::make_unique<SdlVideo>();
            if (!video_->ok()) video_.reset();
        }
        if (!video_) {
            std::fprintf(stderr, "quorvan: no display found (set DISPLAY, or use "
                                 "QUORVAN_HOST=headless)\n");
            return;
        }
        SDL_StopTextInput(); // keys are read as physical keys
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio_ = std::make_unique<SdlAudio>();
    }

    ~SdlBackend() override { shutdown(); }

    VideoConfig video_config() override {
        if (!video_) return {};
        return {ADAPTER_VGA, MONITOR_ANALOG};
    }

    void present(const VideoMemory& memory) override {
        if (video_) video_->present(memory, now_ms());
    }

    void hide() override {
        if (video_) video_->hide();
    }

    void pump(std::int32_t timeout_ms) override {
        service();
        if (!pc::key_buffer_empty() || timeout_ms <= 0) return;
        const std::int32_t deadline = now_ms() + timeout_ms;
        while (pc::key_buffer_empty()) {
            const std::int32_t now = now_ms();
            if (now >= deadline) return;
            wait_for_events(std::min(deadline - now, service()));
        }
    }

    std::int32_t now_ms() override {
        return static_cast<std::int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
    }

    void sleep_until(std::int32_t target_ms) override {
        const Clock::time_point target = start_ + std::chrono::milliseconds(target_ms);
        for (;;) {
            const std::int32_t next = service();
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(target - Clock::now())
                    .count();
            // Event waits come in whole milliseconds: the last one is slept exactly.
            if (left < 2 || !video_) {
                std::this_thread::sleep_until(target);
                return;
            }
            wait_for_events(std::min<std::int32_t>(static_cast<std::int32_t>(left - 1), next));
        }
    }

    void speaker(int frequency_hz) override {
        if (audio_) audio_->speaker(frequency_hz);
    }

    void bell() override {
        if (audio_) audio_->bell();
    }

    std::int64_t wall_time() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    void shutdown() override {
        if (closed_) return;
        closed_ = true;
        audio_.reset();
        video_.reset();
        SDL_Quit();
    }

  private:
    // Handles every pending event, repeats the held key and blinks the cursor; returns the
    // milliseconds until one of those needs doing again.
    std::int32_t service() {
        if (!video_) return 1 << 30;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        const std::int32_t now = now_ms();
        std::int32_t next = video_->blink(now);
        // The held key repeats only once the program has taken what was typed before.
        if (pc::key_buffer_empty()) {
            const SDL_Scancode repeat = typematic_.due(now);
            if (repeat != SDL_SCANCODE_UNKNOWN) push(dos_key(repeat, SDL_GetModState()));
            if (pc::key_buffer_empty()) next = std::min(next, typematic_.wait_ms(now));
        }
        return std::max(next, 1);
    }

    void wait_for_events(std::int32_t timeout_ms) {
        if (!video_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 1))) handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            // Closing the monitor window ends the program, as switching the PC off would.
            pc::power_off(0);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) typematic_.release_all();
            video_->window_event(event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) key_down(event.key.keysym.scancode, event.key.keysym.mod);
            break;
        case SDL_KEYUP:
            typematic_.release(event.key.keysym.scancode);
            break;
        default:
            break;
        }
    }

    void key_down(SDL_Scancode scancode, std::uint16_t modifiers) {
        switch (host_key(scancode, modifiers)) {
        case HostKey::toggle_full_screen:
            video_->toggle_full_screen();
            return;
        case HostKey::screenshot: {
            const std::string path = video_->screenshot();
            if (path.empty())
                std::fprintf(stderr, "quorvan: cannot write a screenshot into capture/\n");
            else
                std::fprintf(stderr, "quorvan: screenshot %s\n", path.c_str());
            return;
        }
        case HostKey::toggle_mute:
            if (audio_) audio_->toggle_mute();
            return;
        case HostKey::none:
            break;
        }
        const DosKey key = dos_key(scancode, modifiers);
        if (key.count == 0) return; // Shift, Ctrl, lock keys: no code of their own
        push(key);
        typematic_.press(scancode, now_ms(), pc::typematic_delay_ms(), pc::typematic_rate());
    }

    static void push(const DosKey& key) {
        for (int i = 0; i < key.count; ++i) pc::push_code(key.codes[i]);
    }

    Clock::time_point start_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlAudio> audio_;
    Typematic typematic_;
    bool closed_ = false;
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend() {
    return std::make_unique<SdlBackend>();
}

} // namespace pc::host
