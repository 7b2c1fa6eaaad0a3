// Terminal input without echo or line buffering, read only while a key is awaited, so
// the terminal is left as it was for the shell and the user.
#include "pc/host/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "pc/keyboard.h"

namespace pc::host {
namespace {

void push_extended(std::uint8_t scan) {
    pc::push_code(0);
    pc::push_code(scan);
}

// Turns one read of terminal bytes into DOS codes: Enter, Backspace, Esc and the
// common cursor-key sequences; other bytes pass as they are.
void push_bytes(const unsigned char* bytes, ssize_t count) {
    for (ssize_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c == 27 && i + 2 < count && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
            const unsigned char final_byte = bytes[i + 2];
            const std::uint8_t scan = final_byte == 'A'   ? 72
                                      : final_byte == 'B' ? 80
                                      : final_byte == 'C' ? 77
                                      : final_byte == 'D' ? 75
                                      : final_byte == 'H' ? 71
                                      : final_byte == 'F' ? 79
                                                          : 0;
            if (scan) {
                push_extended(scan);
                i += 2;
                continue;
            }
        }
        if (c == '\n' || c == '\r')
            pc::push_code(13);
        else if (c == 127)
            pc::push_code(8);
        else
            pc::push_code(c);
    }
}

} // namespace

bool terminal_has_keyboard() {
    return isatty(STDIN_FILENO) == 1;
}

bool pump_terminal_keys(std::int32_t timeout_ms) {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    pollfd in{STDIN_FILENO, POLLIN, 0};
    bool pushed = false;
    if (poll(&in, 1, timeout_ms < 0 ? 0 : timeout_ms) > 0 && (in.revents & POLLIN)) {
        unsigned char bytes[32];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count > 0) {
            push_bytes(bytes, count);
            pushed = true;
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return pushed;
}

} // namespace pc::host
