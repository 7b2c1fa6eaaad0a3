// Timing of the virtual PC on the sdl backend: power-on to first frame, the cost of a
// frame in each mode, the accuracy of a 10 ms delay, and the CPU used while the program
// waits for a key.
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/clock.h"
#include "pc/host/backend.h"
#include "pc/host/sdl/sdl_backend.h"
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

// A mouse-sized square stepping across the screen, drawn and erased by exclusive-or as
// the program's moving things are: the frames of a run.
void move_mouse(int frame) {
    pc::VideoMemory& m = pc::video();
    auto square = [&](int step) {
        const int x0 = 40 + (step * 2) % 560, y0 = 200 + (step / 280) % 4 * 20;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) m.pixels[y * m.width + x] ^= 14;
    };
    if (m.memory_mode == pc::MODE_TEXT) {
        const int row = frame % pc::TEXT_ROWS;
        m.text[row * 160 + (frame % 80) * 2] = static_cast<std::uint8_t>('A' + frame % 26);
        return;
    }
    if (frame > 0) square(frame - 1);
    square(frame);
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The X server of the display (an Xvfb), for the CPU it spends on our frames; found by its
// display argument.
class XServer {
  public:
    XServer() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream comm(entry.path() / "comm");
            std::string name;
            if (!std::getline(comm, name) || name != "Xvfb") continue;
            std::ifstream cmdline(entry.path() / "cmdline");
            std::string argument;
            while (std::getline(cmdline, argument, '\0')) {
                if (argument == display) {
                    stat_path_ = entry.path() / "stat";
                    return;
                }
            }
        }
    }
    bool found() const { return !stat_path_.empty(); }
    // User plus system time so far.
    double cpu_seconds() const {
        std::ifstream in(stat_path_);
        std::string line;
        if (!std::getline(in, line)) return 0;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int k = 3; k <= 15 && fields >> field; ++k)
            if (k >= 14) ticks += std::stod(field);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

  private:
    std::filesystem::path stat_path_;
};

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

    // Frames presented straight to the backend at the pace the core presents them (once
    // a refresh): the hand-off to the monitor thread, the CPU a frame costs the process
    // (both threads: the hand-off, then conversion, upload and the renderer's present) and
    // the X server, and the time until the monitor thread has the frame on screen.
    pc::host::Backend& host = pc::host::backend();
    const XServer xserver;
    const struct {
        int mode;
        bool small;
        const char* name;
    } cases[] = {{pc::MODE_TEXT, false, "text 80x25, all"},
                 {pc::MODE_TEXT, true, "text 80x25, a row"},
                 {pc::MODE_EGA_640x200, false, "640x200, all"},
                 {pc::MODE_VGA_640x480, false, "640x480, all"},
                 {pc::MODE_VGA_640x480, true, "640x480, a mouse"}};
    for (const auto& c : cases) {
        pc::set_mode(c.mode);
        pc::video().cursor.visible = c.mode == pc::MODE_TEXT;
        // Whole screens are drawn beforehand, so that only the frames are timed.
        std::vector<pc::VideoMemory> pages(2);
        for (int k = 0; k < 2; ++k) {
            scribble(k);
            pages[k] = pc::video();
        }
        int step = 0; // runs on through the loops, so that each frame changes the last
        auto change = [&] {
            ++step;
            if (c.small)
                move_mouse(step);
            else
                pc::video() = pages[step % 2];
        };
        for (int frame = 0; frame < 10; ++frame) { // the window's first frames in the mode
            change();
            pc::present();
            pc::host::sdl_monitor_sync(host);
            host.sleep_until(host.now_ms() + 16);
        }
        constexpr int FRAMES = 240;
        std::vector<double> times, shown;
        const double cpu_before = cpu_seconds();
        const double x_before = xserver.cpu_seconds();
        for (int frame = 0; frame < FRAMES; ++frame) {
            change();
            const Clock::time_point t = Clock::now();
            pc::present();
            times.push_back(ms_since(t));
            host.sleep_until(host.now_ms() + 16);
        }
        pc::host::sdl_monitor_sync(host);
        const double cpu_ms = (cpu_seconds() - cpu_before) * 1000 / FRAMES;
        const double x_ms = (xserver.cpu_seconds() - x_before) * 1000 / FRAMES;
        // Until the monitor thread has the frame on screen.
        for (int frame = 0; frame < 120; ++frame) {
            change();
            const Clock::time_point t = Clock::now();
            pc::present();
            pc::host::sdl_monitor_sync(host);
            shown.push_back(ms_since(t));
            host.sleep_until(host.now_ms() + 16);
        }
        const Stats s = stats(times), d = stats(shown);
        char x_text[32] = "?";
        if (xserver.found()) std::snprintf(x_text, sizeof x_text, "%.3f ms", x_ms);
        std::printf("frame %-18s hand-off median %.3f ms, p90 %.3f ms; CPU per frame %.3f ms, "
                    "X server %s; on screen after median %.2f ms, p90 %.2f ms\n",
                    c.name, s.median, s.p90, cpu_ms, x_text, d.median, d.p90);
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
