// fork and execve. Between the two only async-signal-safe calls are made: the parent may
// have other threads (the audio callback) whose locks the child must not touch.
#include "pc/host/child/child_spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

extern char** environ;

namespace pc::host {
namespace {

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// In the child: back to a plain process image, then the program.
[[noreturn]] void exec_child(const char* path, char* const* argv, char* const* envp,
                             const std::vector<int>& inherit, int report_fd) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGCHLD}) sigaction(sig, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Every descriptor above the standard three closes on exec, except those handed on.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    for (int fd : inherit) fcntl(fd, F_SETFD, 0);
    execve(path, argv, envp);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report_fd, &error, sizeof error);
    _exit(127);
}

} // namespace

pid_t spawn_program(const std::string& path, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment, const std::vector<int>& inherit) {
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(environment);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) exec_child(path.c_str(), argv.data(), envp.data(), inherit, report[1]);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return -1;
    }
    // The pipe closes without a word when the exec succeeds.
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        wait_for_exit(child);
        return -1;
    }
    return child;
}

namespace {

int exit_status_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

int wait_for_exit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return exit_status_of(status);
}

bool child_has_ended(pid_t child, int& exit_status) {
    int status = 0;
    pid_t got;
    do {
        got = waitpid(child, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    exit_status = got < 0 ? -1 : exit_status_of(status);
    return true;
}

std::vector<std::string> current_environment() {
    std::vector<std::string> out;
    for (char** entry = environ; entry && *entry; ++entry) out.emplace_back(*entry);
    return out;
}

} // namespace pc::host
