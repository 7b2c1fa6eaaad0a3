// Terminal input without echo or line buffering, read only while a key is awaited, so
// the terminal is left as it was for the shell and the user. A signal that ends or stops
// the program while a key is awaited puts the user's settings back first.
#include "pc/host/sdl/terminal_keys.h"

#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "pc/key_codes.h"
#include "pc/keyboard.h"

namespace pc::host {
namespace {

constexpr int ENDING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The user's settings and ours; raw_now while ours are on. Only the program's thread
// changes them, with the signals below blocked.
termios user_settings{};
termios raw_settings{};
volatile std::sig_atomic_t raw_now = 0;

sigset_t handled_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : ENDING_SIGNALS) sigaddset(&set, sig);
    sigaddset(&set, SIGTSTP);
    return set;
}

void put_back_user_settings() {
    if (raw_now) tcsetattr(STDIN_FILENO, TCSANOW, &user_settings);
}

// Ends the program as the signal would have: the settings back, then the default action.
extern "C" void on_ending_signal(int sig) {
    put_back_user_settings();
    std::signal(sig, SIG_DFL);
    raise(sig); // delivered as the handler returns
}

// Stops as Ctrl+Z would, with the user's settings on; takes ours again when continued.
extern "C" void on_stop_signal(int) {
    const int saved_errno = errno;
    put_back_user_settings();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP); // stopped here until continued
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    struct sigaction again {};
    again.sa_handler = on_stop_signal;
    again.sa_mask = handled_signals();
    sigaction(SIGTSTP, &again, nullptr);
    if (raw_now) tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
    errno = saved_errno;
}

// Once: a handler for each signal whose action is still the default (an ignored one
// stays ignored).
void install_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const auto install = [](int sig, void (*handler)(int)) {
        struct sigaction earlier {};
        if (sigaction(sig, nullptr, &earlier) != 0 || earlier.sa_handler != SIG_DFL) return;
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_mask = handled_signals();
        sigaction(sig, &action, nullptr);
    };
    for (const int sig : ENDING_SIGNALS) install(sig, on_ending_signal);
    install(SIGTSTP, on_stop_signal);
}

// The terminal raw for the guard's life: keys as typed, no echo. The switches happen with
// the handled signals blocked, so a signal finds either setting whole and raw_now true
// to it.
class RawTerminal {
  public:
    RawTerminal() {
        termios current{};
        if (tcgetattr(STDIN_FILENO, &current) != 0) return;
        install_handlers();
        Blocked blocked;
        user_settings = current;
        raw_settings = current;
        raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw_settings.c_cc[VMIN] = 0;
        raw_settings.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
        raw_now = 1;
    }
    ~RawTerminal() {
        if (!raw_now) return;
        Blocked blocked;
        tcsetattr(STDIN_FILENO, TCSANOW, &user_settings);
        raw_now = 0;
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool on() const { return raw_now != 0; }

  private:
    struct Blocked {
        sigset_t before;
        Blocked() {
            const sigset_t set = handled_signals();
            pthread_sigmask(SIG_BLOCK, &set, &before);
        }
        ~Blocked() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    };
};

void push_extended(KeyCode scan) {
    pc::push_code(code(KeyCode::extended));
    pc::push_code(code(scan));
}

// Turns one read of terminal bytes into DOS codes: Enter, Backspace, Esc and the
// common cursor-key sequences; other bytes pass as they are.
void push_bytes(const unsigned char* bytes, ssize_t count) {
    for (ssize_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if (c == code(KeyCode::esc) && i + 2 < count &&
            (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
            const unsigned char final_byte = bytes[i + 2];
            const KeyCode scan = final_byte == 'A'   ? KeyCode::up
                                 : final_byte == 'B' ? KeyCode::down
                                 : final_byte == 'C' ? KeyCode::right
                                 : final_byte == 'D' ? KeyCode::left
                                 : final_byte == 'H' ? KeyCode::home
                                 : final_byte == 'F' ? KeyCode::end
                                                     : KeyCode::extended;
            if (scan != KeyCode::extended) {
                push_extended(scan);
                i += 2;
                continue;
            }
        }
        if (c == '\n' || c == '\r')
            pc::push_code(code(KeyCode::enter));
        else if (c == code(KeyCode::ctrl_backspace))
            pc::push_code(code(KeyCode::backspace));
        else
            pc::push_code(c);
    }
}

} // namespace

void put_back_terminal_settings() {
    put_back_user_settings();
}

bool terminal_has_keyboard() {
    return isatty(STDIN_FILENO) == 1;
}

void keep_terminal_signals_off_this_thread() {
    const sigset_t set = handled_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool pump_terminal_keys(std::int32_t timeout_ms) {
    const RawTerminal raw;
    if (!raw.on()) return false;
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
    return pushed;
}

} // namespace pc::host
