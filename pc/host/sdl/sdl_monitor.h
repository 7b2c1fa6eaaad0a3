// The monitor thread: it owns SDL (the window, its events, the audio device) and shows
// what the program presents, so that the program never waits for the display server and
// the window stays alive (redrawn, resized, the cursor blinking) while the program computes.
#pragma once
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "pc/host/backend.h"
#include "pc/host/sdl/sdl_keys.h"
#include "pc/video.h"

namespace pc::host {

class SdlAudio;
class SdlVideo;

using Clock = std::chrono::steady_clock;

// What the monitor has done, for tests and benchmarks.
struct MonitorStatus {
    bool window_shown = false;
    int frames_shown = 0;
};

class SdlMonitor {
  public:
    // Starts the thread; milliseconds count from start.
    explicit SdlMonitor(Clock::time_point start);
    ~SdlMonitor();
    SdlMonitor(const SdlMonitor&) = delete;
    SdlMonitor& operator=(const SdlMonitor&) = delete;

    // The calls below are for the program's thread.

    // Whether a window could be opened (waits for the thread to find out).
    bool has_display();

    // Takes a copy of what changed since the frame before.
    void show(const VideoMemory& memory, const ChangedRows& changed);
    void hide();
    void speaker(int frequency_hz);
    void bell();

    // Moves typed keys into the keyboard buffer and repeats the held key. While the buffer
    // stays empty, waits for a key up to timeout_ms. A window closed meanwhile ends the
    // program or types Esc (pc::window_close).
    void take_keys(std::int32_t timeout_ms);

    // Sleeps until the time; a window closed meanwhile ends the program, or types Esc and
    // the sleep goes on.
    void sleep_until(Clock::time_point target);

    // Waits until the thread has handled every frame, request and event queued so far.
    MonitorStatus sync();

    void stop();

  private:
    void run();
    bool open();
    void close();
    bool handle(const SDL_Event& event);
    void key_down(SDL_Scancode scancode, std::uint16_t modifiers);
    void apply_requests();
    void wake(int code, bool listening);
    bool wait_and_handle();
    bool handle_queued(bool read_display);
    void window_closed();
    bool close_untaken() const { return closed_by_user_ && !close_taken_; }
    void take_close(std::unique_lock<std::mutex>& lock);
    std::int64_t ms(Clock::time_point t) const;

    const Clock::time_point start_;
    const std::filesystem::path capture_folder_; // capture/ where the program started
    std::thread thread_;
    std::uint32_t wake_event_ = 0; // SDL event type for the program's requests

    std::mutex mutex_;
    std::condition_variable changed_;  // for the program's waits
    std::condition_variable requests_; // for the thread's, while it listens for frames
    // Shared, under mutex_.
    bool ready_ = false;
    bool display_ = false;
    bool stopping_ = false;
    bool closed_by_user_ = false;
    bool close_taken_ = false;             // by the program's thread
    std::unique_ptr<VideoMemory> pending_; // the latest frame, whole
    ChangedRows pending_changes_;          // since the thread last took a frame
    bool frame_pending_ = false;
    bool visible_ = false;
    bool woken_ = false;
    bool listening_ = false;     // the thread waits on requests_, not on SDL
    bool events_queued_ = false; // a sync or the stop waits in SDL's queue
    std::deque<DosKey> keys_;
    Typematic typematic_;
    std::uint16_t modifiers_ = 0;
    int repeat_delay_ms_; // the typematic setting, as the program last left it
    int repeat_rate_;
    unsigned syncs_asked_ = 0, syncs_done_ = 0;
    MonitorStatus status_;
    SdlAudio* audio_for_program_ = nullptr;

    // The thread's own.
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<VideoMemory> showing_;
    ChangedRows showing_changes_;
    Clock::time_point last_frame_; // shown
    Clock::time_point last_look_;  // at the display's events
};

} // namespace pc::host
