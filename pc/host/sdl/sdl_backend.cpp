// The sdl backend: the window is the monitor, SDL audio the speaker, the host keyboard the
// PC keyboard. SDL itself runs on the monitor thread; the program's thread only hands it
// frames and takes keys. Waits block on a condition and never spin.
#include "pc/host/sdl/sdl_backend.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

#include "pc/host/console_page.h"
#include "pc/host/sdl/terminal_keys.h"
#include "pc/keyboard.h"

namespace pc::host {
namespace {

class SdlBackend final : public Backend {
  public:
    // Without a terminal on standard output (started from a desktop menu) the window is
    // the terminal too: mode -1 shows what the program writes there, as a console would.
    explicit SdlBackend(Clock::time_point start)
        : start_(start), monitor_(start_), console_in_window_(isatty(STDOUT_FILENO) != 1),
          on_console_(console_in_window_) {}
    ~SdlBackend() override { shutdown(); }

    VideoConfig video_config() override {
        if (!monitor_.has_display()) return {};
        return {ADAPTER_VGA, MONITOR_ANALOG};
    }

    void present(const VideoMemory& memory) override { present_changes(memory, ChangedRows{}); }
    void present_changes(const VideoMemory& memory, const ChangedRows& changed) override {
        hidden_ = false;
        // After the console the window needs the memory whole.
        monitor_.show(memory, on_console_ ? ChangedRows{} : changed);
        on_console_ = false;
    }
    void hide() override {
        hidden_ = true;
        if (!console_in_window_) {
            monitor_.hide();
            return;
        }
        on_console_ = true;
        monitor_.show(console_.page(), ChangedRows{});
    }
    void console(std::string_view text) override {
        if (!console_in_window_) return;
        for (int bells = console_.write(text); bells > 0; --bells) bell();
        if (on_console_) monitor_.show(console_.page(), ChangedRows{});
    }

    // While the window is hidden the terminal has the keyboard; started without one
    // (from a desktop launcher), the window comes back so that a key can be pressed.
    void pump(std::int32_t timeout_ms) override {
        if (hidden_ && !console_in_window_ && pc::key_buffer_empty()) {
            if (terminal_has_keyboard()) {
                pump_terminal_keys(timeout_ms);
                return;
            }
            present(pc::video());
        }
        monitor_.take_keys(timeout_ms);
    }

    std::int64_t now_ms() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }

    void sleep_until(std::int64_t target_ms) override {
        monitor_.sleep_until(start_ + std::chrono::milliseconds(target_ms));
    }

    void speaker(int frequency_hz) override { monitor_.speaker(frequency_hz); }
    void bell() override { monitor_.bell(); }

    std::int64_t wall_time() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    void shutdown() override { monitor_.stop(); }

    MonitorStatus sync() { return monitor_.sync(); }

  private:
    const Clock::time_point start_;
    SdlMonitor monitor_;
    bool hidden_ = false;
    const bool console_in_window_;
    bool on_console_; // the window shows the console page
    ConsolePage console_;
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend(Clock::time_point start) {
    return std::make_unique<SdlBackend>(start);
}

std::unique_ptr<Backend> make_sdl_backend() {
    return make_sdl_backend(Clock::now());
}

MonitorStatus sdl_monitor_sync(Backend& backend) {
    auto* sdl = dynamic_cast<SdlBackend*>(&backend);
    return sdl ? sdl->sync() : MonitorStatus{};
}

} // namespace pc::host
