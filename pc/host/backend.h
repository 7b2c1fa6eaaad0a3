// The interface between the virtual PC and a host backend (sdl, headless, child or web):
// the one header of pc/host/ that pc/ includes.
#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "pc/video.h"

namespace pc::host {

// The rows of video memory that changed since the frame before: the 25 cell rows in text
// mode, else the graphics lines. Everything counts as changed after a change of mode or
// size; the palette and the cursor are compared by whoever needs them.
struct ChangedRows {
    bool all = true;
    std::bitset<MAX_HEIGHT> rows;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Display: whether a monitor exists, and a frame of the current video memory.
    virtual VideoConfig video_config() = 0;
    virtual void present(const VideoMemory& memory) = 0;
    // The same frame, told which rows changed, for a backend that shows only those.
    virtual void present_changes(const VideoMemory& memory, const ChangedRows&) { present(memory); }
    // False when nothing looks at frames (headless): the core then skips presenting.
    virtual bool shows_frames() { return true; }
    // Mode -1: hide the window (the terminal has the screen).
    virtual void hide() = 0;
    // What the program writes to the terminal, for a backend that shows the terminal itself.
    virtual void console(std::string_view) {}

    // Moves pending host input into the keyboard buffer (pc::push_code).
    // Waits up to timeout_ms for input when the buffer is empty, without spinning.
    virtual void pump(std::int32_t timeout_ms) = 0;

    // Milliseconds since power-on, and a sleep until a time. 64 bits: the clock never
    // comes to an end or wraps round while a program runs.
    virtual std::int64_t now_ms() = 0;
    virtual void sleep_until(std::int64_t target_ms) = 0;

    // Speaker: a square wave of this frequency from time now_ms(), or silence (0).
    virtual void speaker(int frequency_hz) = 0;
    virtual void bell() = 0;

    // Seconds of local wall-clock time.
    virtual std::int64_t wall_time() = 0;

    // The program is about to end.
    virtual void shutdown() = 0;
};

// A backend a program can run on, by its name in QUORVAN_HOST, and its maker.
struct BackendChoice {
    std::string_view name;
    std::unique_ptr<Backend> (*make)();
};

// The backends of this program, its default first. The build writes this table into each
// program from the backends it names (quorvan_backends in cmake/backends.cmake).
std::span<const BackendChoice> program_backends();

// The backend in use (set by power_on).
Backend& backend();

// The two waits every blocking call of the machine ends in: the backend's pump and
// sleep_until. The browser build defines them itself, as direct calls, so that the path
// from the program's loops to the browser's event loop holds no indirect call (ASYNCIFY
// is linked with ASYNCIFY_IGNORE_INDIRECT and instruments only direct paths).
#ifdef __EMSCRIPTEN__
void wait_for_input(std::int32_t timeout_ms);
void wait_until_ms(std::int64_t target_ms);
#else
inline void wait_for_input(std::int32_t timeout_ms) {
    backend().pump(timeout_ms);
}
inline void wait_until_ms(std::int64_t target_ms) {
    backend().sleep_until(target_ms);
}
#endif

} // namespace pc::host
