// A child program on this machine's screen. The parent hands the child a copy of the text
// page in shared memory and a packet socket, then goes on presenting the child's page and
// feeding it keys until it ends. A key is read from this machine only when the child asks
// for one, so on the headless backend a snapshot after a key shows the child's screen once
// the child has drawn it and waits again.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "pc/child.h"
#include "pc/host/backend.h"
#include "pc/host/child/child_link.h"
#include "pc/host/child/child_spawn.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace pc {
namespace {

constexpr int FRAME_MS = 16;

// Descriptors and shared memory of one child run, closed on every way out.
struct Link {
    int screen_fd = -1;
    int parent_end = -1;
    int child_end = -1;
    host::SharedScreen* shared = nullptr;

    bool open() {
        screen_fd = memfd_create("quorvan-screen", MFD_CLOEXEC);
        if (screen_fd < 0 || ftruncate(screen_fd, sizeof(host::SharedScreen)) != 0) return false;
        void* at = mmap(nullptr, sizeof(host::SharedScreen), PROT_READ | PROT_WRITE, MAP_SHARED,
                        screen_fd, 0);
        if (at == MAP_FAILED) return false;
        shared = new (at) host::SharedScreen;
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
        parent_end = ends[0];
        child_end = ends[1];
        return true;
    }

    ~Link() {
        host::unmap_shared_screen(shared);
        for (int fd : {screen_fd, parent_end, child_end})
            if (fd >= 0) close(fd);
    }
};

std::vector<std::string> child_environment(const Link& link) {
    std::vector<std::string> out;
    for (std::string& entry : host::current_environment()) {
        if (entry.starts_with("QUORVAN_HOST=") || entry.starts_with("QUORVAN_CHILD_")) continue;
        out.push_back(std::move(entry));
    }
    out.push_back(std::string("QUORVAN_HOST=") + host::CHILD_HOST_VALUE);
    out.push_back(std::string(host::CHILD_SCREEN_VARIABLE) + "=" + std::to_string(link.screen_fd));
    out.push_back(std::string(host::CHILD_LINK_VARIABLE) + "=" + std::to_string(link.child_end));
    out.push_back(std::string(host::CHILD_CLOCK_VARIABLE) + "=" +
                  (is_headless() ? "virtual" : "real"));
    return out;
}

// What the child's packets asked for since the last look.
struct ChildNews {
    bool wants_key = false;
    bool ended = false;
};

ChildNews read_packets(int fd, int timeout_ms, int& speaker_hz) {
    ChildNews news;
    pollfd watch{fd, POLLIN, 0};
    if (poll(&watch, 1, timeout_ms) <= 0) return news;
    for (;;) {
        std::uint8_t packet[8];
        const ssize_t got = recv(fd, packet, sizeof packet, MSG_DONTWAIT);
        if (got == 0) {
            news.ended = true; // the child has closed its end: it is gone
            return news;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) news.ended = true;
            return news;
        }
        if (packet[0] == host::PACKET_WANT_KEY) {
            news.wants_key = true;
        } else if (packet[0] == host::PACKET_BELL) {
            host::backend().bell();
        } else if (packet[0] == host::PACKET_SPEAKER && got == 5) {
            std::uint32_t hz = 0;
            for (int i = 4; i >= 1; --i) hz = (hz << 8) | packet[i];
            speaker_hz = static_cast<int>(hz);
            host::backend().speaker(speaker_hz);
        }
    }
}

bool send_code(int fd, std::uint8_t code) {
    for (;;) {
        if (send(fd, &code, 1, MSG_NOSIGNAL) == 1) return true;
        if (errno != EINTR) return false;
    }
}

} // namespace

int run_child_with_screen(const std::string& program_path, const std::vector<std::string>& args) {
    Link link;
    if (!link.open()) return -1;
    host::publish_screen(*link.shared, video());
    std::uint32_t seen = link.shared->sequence.load();
    const pid_t child = host::spawn_program(program_path, args, child_environment(link),
                                            {link.screen_fd, link.child_end});
    if (child < 0) return -1;
    close(link.child_end);
    link.child_end = -1;

    VideoMemory& memory = video();
    bool waiting = false;
    int speaker_hz = 0;
    int status = -1;
    bool ended = false;
    for (;;) {
        const ChildNews news = read_packets(link.parent_end, waiting ? 0 : FRAME_MS, speaker_hz);
        host::take_screen(*link.shared, memory, seen);
        if (news.ended) break;
        // Its end of the link may live on in a process of its own.
        if (!news.wants_key && !waiting && host::child_has_ended(child, status)) {
            ended = true;
            break;
        }
        waiting = waiting || news.wants_key;
        present();
        if (waiting) {
            if (key_buffer_empty()) host::backend().pump(FRAME_MS);
            if (!key_buffer_empty()) {
                if (!send_code(link.parent_end, read_code())) break;
                waiting = false;
            }
        } else if (!is_headless()) {
            host::backend().pump(0); // keeps the window answering; keys wait in the buffer
        }
    }
    host::take_screen(*link.shared, memory, seen);
    if (speaker_hz != 0) host::backend().speaker(0);
    return ended ? status : host::wait_for_exit(child);
}

} // namespace pc
