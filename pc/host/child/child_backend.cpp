// The child's side of a shared screen. Its video memory starts as the parent's text page
// and is written back into the shared page on every present and before every request for
// a key. Keys arrive from the parent one packet each, only after the child has asked, so
// the parent knows the page is complete whenever it reads a key for the child.
#include "pc/host/child/child_backend.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "pc/host/child/child_link.h"
#include "pc/host/clock_setting.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace pc::host {
namespace {

using Clock = std::chrono::steady_clock;

int descriptor_from(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return -1;
    char* end = nullptr;
    const long fd = std::strtol(value, &end, 10);
    return (*end == '\0' && fd >= 0 && fd < 1 << 20) ? static_cast<int>(fd) : -1;
}

class ChildBackend final : public Backend {
  public:
    ChildBackend(SharedScreen* shared, int link_fd, bool virtual_clock)
        : shared_(shared), link_fd_(link_fd), virtual_clock_(virtual_clock), start_(Clock::now()) {
        // The machine starts in text mode with the parent's screen on it.
        VideoMemory& memory = pc::video();
        std::uint32_t none = ~0u;
        take_screen(*shared_, memory, none);
        memory.memory_mode = MODE_TEXT;
        memory.on_terminal = false;
        wall_base_ =
            virtual_clock_ ? clock_setting_or_now() : static_cast<std::int64_t>(std::time(nullptr));
    }

    VideoConfig video_config() override { return {ADAPTER_VGA, MONITOR_ANALOG}; }

    void present(const VideoMemory& memory) override { publish_screen(*shared_, memory); }

    void hide() override {} // the parent owns the window

    void pump(std::int32_t timeout_ms) override {
        if (!pc::key_buffer_empty()) return;
        if (!asked_) {
            publish_screen(*shared_, pc::video());
            send_packet(&PACKET_WANT_KEY, 1);
            asked_ = true;
        }
        pollfd watch{link_fd_, POLLIN, 0};
        if (poll(&watch, 1, timeout_ms > 0 ? timeout_ms : 0) <= 0) return;
        std::uint8_t code = 0;
        const ssize_t got = recv(link_fd_, &code, 1, MSG_DONTWAIT);
        if (got == 1) {
            pc::push_code(code);
            asked_ = false;
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            parent_gone();
        }
    }

    std::int64_t now_ms() override {
        if (virtual_clock_) return virtual_now_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }

    void sleep_until(std::int64_t target_ms) override {
        if (virtual_clock_) {
            if (target_ms > virtual_now_) virtual_now_ = target_ms;
            return;
        }
        std::this_thread::sleep_until(start_ + std::chrono::milliseconds(target_ms));
    }

    void speaker(int frequency_hz) override {
        const std::uint32_t hz = frequency_hz > 0 ? static_cast<std::uint32_t>(frequency_hz) : 0;
        const std::uint8_t packet[5] = {
            PACKET_SPEAKER, static_cast<std::uint8_t>(hz), static_cast<std::uint8_t>(hz >> 8),
            static_cast<std::uint8_t>(hz >> 16), static_cast<std::uint8_t>(hz >> 24)};
        send_packet(packet, sizeof packet);
    }

    void bell() override { send_packet(&PACKET_BELL, 1); }

    std::int64_t wall_time() override { return wall_base_ + now_ms() / 1000; }

    void shutdown() override {
        if (closed_) return;
        closed_ = true;
        publish_screen(*shared_, pc::video()); // the parent shows the last page
        unmap_shared_screen(shared_);
        shared_ = nullptr;
        close(link_fd_);
    }

  private:
    void send_packet(const std::uint8_t* bytes, std::size_t size) {
        while (send(link_fd_, bytes, size, MSG_NOSIGNAL) < 0) {
            if (errno != EINTR) parent_gone();
        }
    }

    // Without the parent there is no screen and no keyboard: the program ends.
    [[noreturn]] void parent_gone() { pc::power_off(3); }

    SharedScreen* shared_;
    int link_fd_;
    bool virtual_clock_;
    Clock::time_point start_;
    std::int64_t virtual_now_ = 0;
    std::int64_t wall_base_ = 0;
    bool asked_ = false;
    bool closed_ = false;
};

} // namespace

std::unique_ptr<Backend> make_child_backend() {
    const int screen_fd = descriptor_from(CHILD_SCREEN_VARIABLE);
    const int link_fd = descriptor_from(CHILD_LINK_VARIABLE);
    SharedScreen* shared = screen_fd >= 0 ? map_shared_screen(screen_fd) : nullptr;
    if (screen_fd >= 0) close(screen_fd);
    if (!shared || link_fd < 0) {
        std::fprintf(stderr, "QUORVAN_HOST=child: no screen link from a parent program\n");
        std::exit(2);
    }
    const char* clock = std::getenv(CHILD_CLOCK_VARIABLE);
    return std::make_unique<ChildBackend>(shared, link_fd,
                                          clock && std::strcmp(clock, "virtual") == 0);
}

} // namespace pc::host
