// Keys from the start-up terminal: the terminal is raw only while a key is awaited, and
// the user's settings come back on every way out, a signal in the middle included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/host/sdl/terminal_keys.h"
#include "pc/keyboard.h"

namespace {

// A pseudo-terminal; the test keeps both ends.
struct Pty {
    int master = -1;
    int slave = -1;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        const char* name = ptsname(master);
        if (name) slave = open(name, O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
};

bool cooked(int fd) {
    termios t{};
    tcgetattr(fd, &t);
    return (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// A child that waits for keys on the terminal for ever, in a process group of its own
// so that it can be stopped and continued as a shell's job is.
pid_t start_waiting_for_keys(const Pty& pty) {
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        dup2(pty.slave, STDIN_FILENO);
        for (;;) pc::host::pump_terminal_keys(1000);
    }
    return child;
}

// Waits until the terminal has gone raw (or cooked): the child is in (or out of) its wait.
bool becomes(bool want_cooked, int fd) {
    for (int i = 0; i < 5000; ++i) {
        if (cooked(fd) == want_cooked) return true;
        usleep(1000);
    }
    return false;
}

TEST(TerminalKeys, SignalWhileWaitingForAKeyLeavesTheTerminalAsItWas) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        Pty pty;
        ASSERT_GE(pty.slave, 0);
        ASSERT_TRUE(cooked(pty.slave));
        const pid_t child = start_waiting_for_keys(pty);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(becomes(false, pty.slave));
        kill(child, sig);
        int status = 0;
        waitpid(child, &status, 0);
        // The program still ends by the signal, as its caller expects.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(cooked(pty.slave));
    }
}

TEST(TerminalKeys, StoppedJobGivesTheTerminalBackAndTakesItAgainWhenContinued) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const pid_t child = start_waiting_for_keys(pty);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(becomes(false, pty.slave));
    kill(child, SIGTSTP);
    int status = 0;
    waitpid(child, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_TRUE(cooked(pty.slave));
    kill(child, SIGCONT);
    EXPECT_TRUE(becomes(false, pty.slave)); // waiting for keys again
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(cooked(pty.slave));
}

TEST(TerminalKeys, KeysTypedOnTheTerminalBecomeDosCodes) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pty.slave, STDIN_FILENO);
        std::string got;
        while (got.size() < 3) {
            pc::host::pump_terminal_keys(1000);
            while (!pc::key_buffer_empty()) got += static_cast<char>(pc::read_code());
        }
        _exit(got == std::string("a\0H", 3) ? 0 : 1);
    }
    ASSERT_TRUE(becomes(false, pty.slave));
    // No Enter: a raw terminal hands over each key as it is typed.
    ASSERT_EQ(write(pty.master, "a\x1b[A", 4), 4);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(cooked(pty.slave));
}

} // namespace
