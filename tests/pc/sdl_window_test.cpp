// The sdl backend on a real display (run under Xvfb; skipped without DISPLAY): the window
// comes and goes with the mode, SDL key events become DOS codes, the host's keys stay out
// of the program's way.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "pc/console.h"
#include "pc/frame_render.h"
#include "pc/host/backend.h"
#include "pc/host/sdl/sdl_backend.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/screenshot_reader.h"

namespace fs = std::filesystem;

namespace {

class SdlWindow : public testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
        setenv("QUORVAN_HOST", "sdl", 1);
        pc::power_on();
        unsetenv("QUORVAN_HOST");
        ASSERT_EQ(pc::video_config().adapter, pc::ADAPTER_VGA);
        ASSERT_EQ(pc::video_config().monitor, pc::MONITOR_ANALOG);
        started_ = true;
    }
    void TearDown() override {
        if (started_) pc::host::backend().shutdown();
    }

    // Whether the monitor shows the window, once it has handled all sent so far.
    static bool shown() { return pc::host::sdl_monitor_sync(pc::host::backend()).window_shown; }

    static void key(SDL_Scancode scancode, std::uint16_t modifiers, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = 1;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        event.key.repeat = 0;
        SDL_PushEvent(&event);
    }

    static std::vector<int> read_all() {
        pc::host::sdl_monitor_sync(pc::host::backend());
        pc::host::backend().pump(0);
        std::vector<int> codes;
        while (!pc::key_buffer_empty()) codes.push_back(pc::read_code());
        return codes;
    }

    // What standard output is while the machine powers on (the backend looks then).
    enum class Output { as_is, terminal, file };

    // Powers on again with the folder as the one the program started in: screenshots go
    // into its capture/.
    static void power_on_in(const fs::path& folder, Output output = Output::as_is) {
        const fs::path before = fs::current_path();
        pc::host::backend().shutdown();
        fs::current_path(folder);
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        int master = -1, replacement = -1;
        if (output == Output::terminal) {
            master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
                replacement = open(ptsname(master), O_RDWR | O_NOCTTY);
        } else if (output == Output::file) {
            replacement = open("/dev/null", O_WRONLY);
        }
        if (replacement >= 0) dup2(replacement, STDOUT_FILENO);
        setenv("QUORVAN_HOST", "sdl", 1);
        pc::power_on();
        unsetenv("QUORVAN_HOST");
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        for (int fd : {saved, replacement, master})
            if (fd >= 0) close(fd);
        fs::current_path(before);
        ASSERT_TRUE(output != Output::terminal || replacement >= 0) << "no terminal to be had";
    }

    // The monitor's own picture now, by the screenshot key: the n-th in the folder.
    static shot::Image screenshot(const fs::path& folder, int n) {
        key(SDL_SCANCODE_F5, KMOD_LCTRL);
        testing::internal::CaptureStderr();
        read_all();
        testing::internal::GetCapturedStderr();
        char name[32];
        std::snprintf(name, sizeof name, "capture/quorvan-%04d.png", n);
        return shot::read_png((folder / name).string());
    }

    bool started_ = false;
};

TEST_F(SdlWindow, WindowShowsWithTheFirstFrameAndHidesForTheTerminal) {
    power_on_in(fs::current_path(), Output::terminal);
    pc::console_write(""); // the terminal has the text
    pc::host::sdl_monitor_sync(pc::host::backend());
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SDL_GetWindowTitle(window), std::string("Quorvan"));
    EXPECT_FALSE(shown()); // the program starts on the terminal
    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    pc::video().text[0] = 'Q';
    pc::present();
    EXPECT_TRUE(shown());
    pc::set_mode(pc::MODE_STARTUP);
    EXPECT_FALSE(shown());
    // The next write brings the window back.
    pc::video().text[2] = 'V';
    pc::host::backend().sleep_until(pc::host::backend().now_ms() + 20);
    pc::present();
    EXPECT_TRUE(shown());
    for (int mode : {pc::MODE_VGA_640x480, pc::MODE_EGA_640x200}) {
        ASSERT_TRUE(pc::set_mode(mode));
        pc::video().pixels[0] = 15;
        pc::host::backend().sleep_until(pc::host::backend().now_ms() + 20);
        pc::present();
        EXPECT_TRUE(shown());
    }
    EXPECT_EQ(pc::host::sdl_monitor_sync(pc::host::backend()).frames_shown, 4);
}

TEST_F(SdlWindow, KeyEventsBecomeDosCodes) {
    key(SDL_SCANCODE_H, KMOD_LSHIFT);
    key(SDL_SCANCODE_I, KMOD_NONE);
    key(SDL_SCANCODE_RETURN, KMOD_NONE);
    key(SDL_SCANCODE_UP, KMOD_NONE);
    key(SDL_SCANCODE_F1, KMOD_NONE);
    key(SDL_SCANCODE_C, KMOD_LCTRL);
    EXPECT_EQ(read_all(), (std::vector<int>{'H', 'i', 13, 224, 72, 0, 59, 3}));
    // SDL's own auto-repeat is not the keyboard's: those events are dropped.
    key(SDL_SCANCODE_X, KMOD_NONE, true);
    key(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    EXPECT_EQ(read_all(), std::vector<int>{});
}

TEST_F(SdlWindow, HostKeysNeverReachTheProgram) {
    // Screenshots go into capture/ of the folder the machine was started in, even after the
    // program has changed directory.
    const fs::path folder = test::temp_dir();
    const fs::path before = fs::current_path();
    power_on_in(folder);
    fs::create_directories(folder / "capture");
    std::ofstream(folder / "capture/quorvan-0001.png") << "older";

    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    pc::video().text[0] = 'Q';
    pc::present();
    testing::internal::CaptureStderr();
    key(SDL_SCANCODE_F5, KMOD_LCTRL);
    key(SDL_SCANCODE_F8, KMOD_RCTRL);
    key(SDL_SCANCODE_F8, KMOD_RCTRL);
    const std::vector<int> codes = read_all();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(codes, std::vector<int>{});

    // The screenshot took the next free number and left the older file alone.
    std::ifstream older(folder / "capture/quorvan-0001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");
    std::ifstream shot(folder / "capture/quorvan-0002.png", std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(shot), {});
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) |
               (std::uint8_t(png[at + 2]) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 720); // the frame itself, 720 x 400, not the scaled window
    EXPECT_EQ(be32(20), 400);
    EXPECT_FALSE(fs::exists(before / "capture/quorvan-0002.png"));
}

// Started without a terminal (from a desktop menu, standard output not a terminal), the
// window shows the terminal's text from the first write on, as a console shows it, and
// shows it again in mode -1.
TEST_F(SdlWindow, WithoutATerminalTheWindowShowsTheConsoleFromTheFirstWrite) {
    const fs::path folder = test::temp_dir();
    power_on_in(folder, Output::file);
    EXPECT_FALSE(shown());
    pc::console_write("Quorvan\n");
    EXPECT_TRUE(shown());
    pc::console_write("Checking Video System\n");
    pc::VideoMemory console;
    for (int i = 0; i < 16; ++i) console.palette[i] = pc::standard_palette(i);
    for (std::size_t i = 0; i < console.text.size(); i += 2) {
        console.text[i] = ' ';
        console.text[i + 1] = 0x07;
    }
    const std::string lines[] = {"Quorvan", "Checking Video System"};
    for (int row = 0; row < 2; ++row)
        for (std::size_t col = 0; col < lines[row].size(); ++col)
            console.text[row * 160 + col * 2] = static_cast<std::uint8_t>(lines[row][col]);
    console.cursor = {true, 0x0607, 2, 0};
    // The cursor blinks: either phase will do.
    auto expect_console = [&](int n) {
        const shot::Image shown = screenshot(folder, n);
        EXPECT_TRUE(shown.rgb == pc::render_frame(console, true).rgb ||
                    shown.rgb == pc::render_frame(console, false).rgb);
    };
    expect_console(1);
    // Text mode has the window; mode -1 gives it back to the console.
    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    pc::video().text[0] = 'Q';
    pc::video().cursor.visible = false;
    pc::present();
    EXPECT_EQ(screenshot(folder, 2).rgb, pc::render_frame(pc::video(), false).rgb);
    pc::set_mode(pc::MODE_STARTUP);
    EXPECT_TRUE(shown());
    expect_console(3);
}

// The core hands the monitor only the rows that changed, frames come faster than the
// monitor takes them, the window hides and comes back: the monitor's own picture (its
// screenshot) is still the whole rendering of the memory each time.
TEST_F(SdlWindow, FramesOfTheChangedRowsAddUpToTheWholePicture) {
    const fs::path folder = test::temp_dir();
    power_on_in(folder);
    pc::host::Backend& host = pc::host::backend();
    int shots = 0;
    auto expect_picture = [&](const char* what, bool present_last = true) {
        SCOPED_TRACE(what);
        host.sleep_until(host.now_ms() + 20);
        if (present_last) pc::present();
        const shot::Image shown = screenshot(folder, ++shots);
        const pc::Frame expected = pc::render_frame(pc::video(), false);
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.height, expected.height);
        EXPECT_TRUE(shown.rgb == expected.rgb);
    };
    std::mt19937 random(12);
    // A square by exclusive-or (a cell in text mode); returns the rows it changed.
    auto change = [&] {
        pc::VideoMemory& m = pc::video();
        pc::host::ChangedRows changed;
        changed.all = false;
        if (m.memory_mode == pc::MODE_TEXT) {
            const std::size_t at = random() % m.text.size();
            m.text[at] ^= 1 + random() % 255;
            changed.rows.set(at / (pc::TEXT_COLUMNS * 2));
            return changed;
        }
        const int x0 = static_cast<int>(random() % (m.width - 16));
        const int y0 = static_cast<int>(random() % (m.height - 16));
        for (int y = y0; y < y0 + 16; ++y) {
            for (int x = x0; x < x0 + 16; ++x) m.pixels[y * m.width + x] ^= 9;
            changed.rows.set(y);
        }
        return changed;
    };
    // Changes presented by the core at random moments, some within the same refresh.
    auto scribble = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            change();
            if (random() % 3 != 0)
                host.sleep_until(host.now_ms() + static_cast<std::int32_t>(random() % 20));
            pc::present();
        }
    };
    // Frames handed straight to the backend, faster than the monitor takes them: their
    // changes add up meanwhile.
    auto burst = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) host.present_changes(pc::video(), change());
    };
    for (int mode : {pc::MODE_VGA_640x480, pc::MODE_EGA_640x200, pc::MODE_TEXT}) {
        ASSERT_TRUE(pc::set_mode(mode));
        pc::video().cursor.visible = false;
        for (std::size_t i = 0; i < pc::video().pixels.size(); ++i)
            pc::video().pixels[i] = static_cast<std::uint8_t>(i / 640 % 16);
        pc::present();
        scribble(150);
        expect_picture("drawn in pieces");
        // Mode -1 hides the window; what changes meanwhile shows when it comes back.
        pc::set_mode(pc::MODE_STARTUP);
        scribble(20);
        expect_picture("back from the terminal");
        pc::video().palette[1] = 0x3F0000;
        scribble(10);
        expect_picture("a palette change");
        burst(200);
        expect_picture("a burst of frames", false);
    }
}

} // namespace

TEST(SdlWindowClose, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("QUORVAN_HOST", "sdl", 1);
            pc::power_on();
            pc::set_mode(pc::MODE_TEXT);
            pc::present();
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
            pc::read_code(); // waits for a key that never comes
            std::exit(7);
        },
        testing::ExitedWithCode(0), "");
}
