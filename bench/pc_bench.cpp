// Timing of the virtual PC on the sdl backend: power-on to first frame, the cost of a
// frame in each mode, the accuracy of a 10 ms delay, and the CPU used while the program
// waits for a key.
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "pc/clock.h"
#include "pc/host/backend.h"
#include "pc/host/sdl_backend.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Stats {
    double median, p90, max;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[v.size() * 9 / 10], v.back()};
}

// Fills the screen with something that changes from frame to frame.
void scribble(int frame) {
    pc::VideoMemory& m = pc::video();
    if (m.memory_mode == pc::MODE_TEXT) {
        for (int i = 0; i < pc::TEXT_PAGE_BYTES; i += 2) {
            m.text[i] = static_cast<std::uint8_t>(0xB0 + (i / 2 + frame) % 48);
            m.text[i + 1] = static_cast<std::uint8_t>(((i / 2 + frame) % 7 + 1) << 4 | 0x0E);
        }
        return;
    }
    const int size = m.width * m.height;
    for (int i = 0; i < size; ++i)
        m.pixels[i] =
            static_cast<std::uint8_t>(((i % m.width) / 40 + (i / m.width) / 30 + frame) & 15);
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Presses a key in the window after a while, from another thread.
std::thread press_key_after(int ms) {
    return std::thread([ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = 1;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
    });
}

} // namespace

int main() {
    setenv("QUORVAN_HOST", "sdl", 1);

    // Power-on to the first frame on the monitor.
    const Clock::time_point start = Clock::now();
    pc::power_on();
    if (pc::video_config().adapter != pc::ADAPTER_VGA) {
        std::fprintf(stderr, "pc_bench: needs a display\n");
        return 1;
    }
    const double powered_ms = ms_since(start);
    pc::set_mode(pc::MODE_TEXT);
    scribble(0);
    pc::present();
    pc::host::sdl_monitor_sync(pc::host::backend());
    const double first_frame_ms = ms_since(start);
    std::printf("power-on: %.1f ms, first frame: %.1f ms\n", powered_ms, first_frame_ms);

    // One frame per mode, presented straight to the backend (the core adds its own pacing).
    pc::host::Backend& host = pc::host::backend();
    const struct {
        int mode;
        const char* name;
    } modes[] = {{pc::MODE_TEXT, "text 80x25"},
                 {pc::MODE_EGA_640x200, "640x200"},
                 {pc::MODE_VGA_640x480, "640x480"}};
    for (const auto& mode : modes) {
        pc::set_mode(mode.mode);
        pc::video().cursor.visible = mode.mode == pc::MODE_TEXT;
        std::vector<double> times, shown;
        // At the pace the core presents: once a refresh.
        for (int frame = 0; frame < 120; ++frame) {
            scribble(frame);
            const Clock::time_point t = Clock::now();
            host.present(pc::video());
            times.push_back(ms_since(t));
            host.sleep_until(host.now_ms() + 16);
        }
        // Until the monitor thread has a frame on screen.
        for (int frame = 0; frame < 120; ++frame) {
            scribble(frame);
            const Clock::time_point t = Clock::now();
            host.present(pc::video());
            pc::host::sdl_monitor_sync(host);
            shown.push_back(ms_since(t));
        }
        const Stats s = stats(times), d = stats(shown);
        std::printf("present %-10s median %.3f ms, p90 %.3f ms, max %.3f ms; on screen after "
                    "median %.2f ms, p90 %.2f ms\n",
                    mode.name, s.median, s.p90, s.max, d.median, d.p90);
    }

    // A 10 ms delay, as the program's delays wait.
    {
        std::vector<double> errors;
        for (int i = 0; i < 100; ++i) {
            const Clock::time_point t = Clock::now();
            pc::wait_until(pc::clock_ms() + 10);
            errors.push_back(ms_since(t) - 10.0);
        }
        const Stats s = stats(errors);
        std::printf("10 ms delay: median error %+.3f ms, p90 %+.3f ms, max %+.3f ms\n", s.median,
                    s.p90, s.max);
    }

    // CPU while the program waits for a key on the text screen, cursor blinking.
    {
        pc::set_mode(pc::MODE_TEXT);
        scribble(1);
        pc::video().cursor.visible = true;
        pc::present();
        std::thread presser = press_key_after(2000);
        const double cpu_before = cpu_seconds();
        const Clock::time_point t = Clock::now();
        const int code = pc::read_code();
        const double wall_ms = ms_since(t);
        const double cpu_ms = (cpu_seconds() - cpu_before) * 1000;
        presser.join();
        std::printf("waiting for a key: %.0f ms, CPU %.1f ms (%.2f%%), key %d\n", wall_ms, cpu_ms,
                    100 * cpu_ms / wall_ms, code);
    }

    pc::power_off(0);
}
