// The monitor thread and its hand-over with the program's thread. The program hands in
// frames and requests under the lock and wakes the thread with an SDL user event; the
// thread hands back typed keys, which the program moves into the keyboard buffer itself.
#include "pc/host/sdl/sdl_monitor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>

#include "pc/host/live_frame.h"
#include "pc/host/sdl/sdl_audio.h"
#include "pc/host/sdl/sdl_display.h"
#include "pc/host/sdl/sdl_video.h"
#include "pc/host/sdl/terminal_keys.h"
#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace pc::host {
namespace {

enum WakeCode { WAKE_REQUESTS = 0, WAKE_SYNC = 1, WAKE_STOP = 2 };

void push(const DosKey& key) {
    for (int i = 0; i < key.count; ++i) pc::push_code(key.codes[i]);
}

// The sound libraries tried while looking for a device complain on stderr when there is
// none; without a device the speaker is meant to be silent, so they are silenced.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

  private:
    int saved_ = -1;
};

std::filesystem::path start_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
}

} // namespace

SdlMonitor::SdlMonitor(Clock::time_point start)
    : start_(start), capture_folder_(start_folder() / "capture"),
      repeat_delay_ms_(pc::typematic_delay_ms()), repeat_rate_(pc::typematic_rate()) {
    thread_ = std::thread([this] { run(); });
}

SdlMonitor::~SdlMonitor() {
    stop();
}

std::int64_t SdlMonitor::ms(Clock::time_point t) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t - start_).count();
}

// ---- the program's side ----

bool SdlMonitor::has_display() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_; });
    return display_;
}

// Waking the thread through SDL goes by way of the display server (a message to the window);
// while it listens for frames on the lock's condition instead, a notification does. Syncs
// and the stop always go through SDL's queue, after the events queued before them.
void SdlMonitor::wake(int code, bool listening) {
    if (listening && code == WAKE_REQUESTS) {
        requests_.notify_one();
        return;
    }
    SDL_Event event{};
    event.type = wake_event_;
    event.user.code = code;
    SDL_PushEvent(&event);
    if (code == WAKE_REQUESTS) return;
    {
        std::lock_guard lock(mutex_);
        events_queued_ = true;
    }
    requests_.notify_one();
}

void SdlMonitor::show(const VideoMemory& memory, const ChangedRows& changed) {
    if (!has_display()) return;
    // The pending frame is always whole: what changed goes into it, and the changes add up
    // until the thread takes them with the rows.
    bool need_wake = false, listening = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (!pending_) pending_ = std::make_unique<VideoMemory>();
        copy_changes(memory, changed, *pending_);
        if (frame_pending_)
            add_changes(pending_changes_, changed);
        else
            pending_changes_ = changed;
        frame_pending_ = true;
        visible_ = true;
        need_wake = !woken_;
        woken_ = true;
        listening = listening_;
    }
    if (need_wake) wake(WAKE_REQUESTS, listening);
}

void SdlMonitor::hide() {
    if (!has_display()) return;
    bool need_wake = false, listening = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        visible_ = false;
        need_wake = !woken_;
        woken_ = true;
        listening = listening_;
    }
    if (need_wake) wake(WAKE_REQUESTS, listening);
}

void SdlMonitor::speaker(int frequency_hz) {
    has_display();
    if (audio_for_program_) audio_for_program_->speaker(frequency_hz);
}

void SdlMonitor::bell() {
    has_display();
    if (audio_for_program_) audio_for_program_->bell();
}

// The close reaches the program once: closing the monitor window ends the program, as
// switching the PC off would, unless the program takes it as Esc.
void SdlMonitor::take_close(std::unique_lock<std::mutex>& lock) {
    if (!close_untaken()) return;
    close_taken_ = true;
    if (pc::window_close() == pc::WindowClose::escape) {
        pc::push_code(code(KeyCode::esc));
        return;
    }
    lock.unlock();
    pc::power_off(0);
}

void SdlMonitor::take_keys(std::int32_t timeout_ms) {
    has_display();
    std::unique_lock lock(mutex_);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    repeat_delay_ms_ = pc::typematic_delay_ms();
    repeat_rate_ = pc::typematic_rate();
    for (;;) {
        take_close(lock);
        for (const DosKey& key : keys_) push(key);
        keys_.clear();
        const Clock::time_point now = Clock::now();
        // The held key repeats only once the program has taken what was typed before.
        if (pc::key_buffer_empty()) {
            const PhysicalKey repeat = typematic_.due(ms(now));
            if (repeat != PhysicalKey::unknown) push(dos_key(repeat, key_modifiers(modifiers_)));
        }
        if (!pc::key_buffer_empty() || now >= deadline) return;
        const auto next_repeat = now + std::chrono::milliseconds(typematic_.wait_ms(ms(now)));
        changed_.wait_until(lock, std::min(deadline, next_repeat));
    }
}

void SdlMonitor::sleep_until(Clock::time_point target) {
    has_display();
    std::unique_lock lock(mutex_);
    while (changed_.wait_until(lock, target, [this] { return close_untaken(); })) take_close(lock);
}

MonitorStatus SdlMonitor::sync() {
    if (!has_display()) return {};
    std::unique_lock lock(mutex_);
    if (stopping_) return status_;
    const unsigned ticket = ++syncs_asked_;
    lock.unlock();
    wake(WAKE_SYNC, false);
    lock.lock();
    changed_.wait(lock, [&] { return syncs_done_ >= ticket; });
    return status_;
}

void SdlMonitor::stop() {
    bool running = false;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_; });
        if (stopping_) return;
        stopping_ = true;
        running = display_;
        audio_for_program_ = nullptr;
    }
    if (running) wake(WAKE_STOP, false);
    if (thread_.joinable()) thread_.join();
}

// ---- the monitor thread ----

bool SdlMonitor::open() {
    // Ctrl+C in the terminal ends the program as for any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Quorvan");
    // The picture is small: SDL's software renderer straight into the window's shared
    // memory starts in a few milliseconds and costs least per frame. SDL_RENDER_DRIVER in
    // the environment still chooses another.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    watch_x_display();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    if (!sdl_video_has_monitor()) {
        SDL_Quit();
        return false;
    }
    video_ = std::make_unique<SdlVideo>();
    if (!video_->ok()) {
        video_.reset();
        SDL_Quit();
        return false;
    }
    SDL_StopTextInput(); // keys are read as physical keys
    wake_event_ = SDL_RegisterEvents(1);
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio_ = std::make_unique<SdlAudio>();
    }
    return true;
}

void SdlMonitor::close() {
    audio_.reset();
    video_.reset();
    SDL_Quit();
}

void SdlMonitor::run() {
    keep_terminal_signals_off_this_thread(); // and off the audio thread started from here
    const bool ok = open();
    if (!ok) {
        std::fprintf(stderr, "quorvan: no display found (set DISPLAY or WAYLAND_DISPLAY, or use "
                             "QUORVAN_HOST=headless)\n");
    }
    {
        std::lock_guard lock(mutex_);
        ready_ = true;
        display_ = ok;
        audio_for_program_ = audio_.get();
    }
    changed_.notify_all();
    if (!ok) return;
    while (wait_and_handle()) {
        if (x_window_destroyed()) window_closed();
    }
    close();
}

// While frames come often, the thread waits for them on the lock's condition, and reads
// the display's events once a refresh between them; otherwise it waits for the display's
// events (a request comes as one).
bool SdlMonitor::wait_and_handle() {
    constexpr auto FLOWING = std::chrono::milliseconds(100);
    constexpr auto LOOK = std::chrono::milliseconds(16);
    const Clock::time_point now = Clock::now();
    const std::int32_t blink_ms = video_->blink(ms(now));
    if (now - last_frame_ < FLOWING) {
        const auto look_at = std::min(last_look_ + LOOK, now + std::chrono::milliseconds(blink_ms));
        bool requests = false, queued = false;
        {
            std::unique_lock lock(mutex_);
            listening_ = true;
            requests_.wait_until(lock, look_at, [this] { return woken_ || events_queued_; });
            listening_ = false;
            queued = events_queued_;
            events_queued_ = false;
            requests = woken_;
        }
        if (requests) apply_requests();
        const Clock::time_point after = Clock::now();
        const bool look = after >= last_look_ + LOOK;
        if (look) last_look_ = after;
        return (!look && !queued) || handle_queued(look);
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, std::clamp(blink_ms, 1, 1000))) return true;
    last_look_ = Clock::now();
    return handle(event) && handle_queued(true);
}

// Handles every event in SDL's queue, after reading the display's when asked to.
bool SdlMonitor::handle_queued(bool read_display) {
    if (read_display) SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        if (!handle(event)) return false;
    return true;
}

void SdlMonitor::apply_requests() {
    bool frame = false, visible = false;
    {
        std::lock_guard lock(mutex_);
        woken_ = false;
        visible = visible_;
        // A frame waits while the window is hidden: its changes still count.
        frame = frame_pending_ && visible;
        if (frame) {
            frame_pending_ = false;
            if (!showing_) showing_ = std::make_unique<VideoMemory>();
            copy_changes(*pending_, pending_changes_, *showing_);
            showing_changes_ = pending_changes_;
        }
    }
    if (!visible) {
        video_->hide();
    } else if (frame) {
        last_frame_ = Clock::now();
        video_->present(*showing_, showing_changes_, ms(last_frame_));
        std::lock_guard lock(mutex_);
        ++status_.frames_shown;
    }
}

bool SdlMonitor::handle(const SDL_Event& event) {
    if (event.type == wake_event_) {
        if (event.user.code == WAKE_STOP) return false;
        apply_requests();
        if (event.user.code == WAKE_SYNC) {
            {
                std::lock_guard lock(mutex_);
                status_.window_shown = video_->shown();
                ++syncs_done_;
            }
            changed_.notify_all();
        }
        return true;
    }
    switch (event.type) {
    case SDL_QUIT:
        window_closed();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            std::lock_guard lock(mutex_);
            typematic_.release_all();
        }
        video_->window_event(event.window);
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) key_down(event.key.keysym.scancode, event.key.keysym.mod);
        break;
    case SDL_KEYUP: {
        std::lock_guard lock(mutex_);
        typematic_.release(physical_key(event.key.keysym.scancode));
        modifiers_ = event.key.keysym.mod;
        break;
    }
    default:
        break;
    }
    return true;
}

void SdlMonitor::window_closed() {
    {
        std::lock_guard lock(mutex_);
        closed_by_user_ = true;
    }
    changed_.notify_all();
}

void SdlMonitor::key_down(SDL_Scancode scancode, std::uint16_t modifiers) {
    switch (host_key(scancode, modifiers)) {
    case HostKey::toggle_full_screen:
        video_->toggle_full_screen();
        return;
    case HostKey::screenshot: {
        const std::string path = video_->screenshot(capture_folder_);
        if (path.empty())
            std::fprintf(stderr, "quorvan: cannot write a screenshot into %s\n",
                         capture_folder_.c_str());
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
    {
        std::lock_guard lock(mutex_);
        modifiers_ = modifiers;
        if (key.count == 0) return; // Shift, Ctrl, lock keys: no code of their own
        keys_.push_back(key);
        typematic_.press(physical_key(scancode), ms(Clock::now()), repeat_delay_ms_, repeat_rate_);
    }
    changed_.notify_all();
}

} // namespace pc::host
