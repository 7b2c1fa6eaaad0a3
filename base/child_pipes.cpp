// posix_spawn with pipes, poll, and the end of a process group.
#include "base/child_pipes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

// Spawns a child on three pipes, multiplexes them with poll and kills its process group at the
// end. start_child fills a ChildPipes that wait_for_child, child_ended and end_child then share;
// once its reaped flag is set, waitpid is not called for that pid again. Between start and end,
// wait_for_child says which descriptor is ready and read_some or write_some moves the bytes.
// describe_end needs the status stored by the reaping. Threads and the signal handler share
// guarded_groups: guard_child_group takes a slot and end_child frees it.
extern char** environ;

namespace base {
namespace {

bool make_pipe(int ends[2]) {
    // Close-on-exec from the moment of creation, so that a child spawned by another thread cannot
    // inherit these ends and hold the pipe open.
    return pipe2(ends, O_CLOEXEC) == 0;
}

void set_nonblocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The groups of the children running, one slot each, for several threads hosting children
// at once. Lock-free, so that the signal handler may read them.
constexpr int GUARDED_GROUPS = 1024;
// Static storage starts at zero, and zero marks a free slot.
std::atomic<int> guarded_groups[GUARDED_GROUPS];
static_assert(std::atomic<int>::is_always_lock_free);

void end_group_and_die(int sig) {
    // Free slots must be skipped: kill with 0 would signal this process's own group.
    for (std::atomic<int>& group : guarded_groups)
        if (const int pid = group.load(); pid > 0) kill(-pid, SIGKILL);
    // With the default action restored, the raised signal ends this process once the handler
    // returns, so its parent sees a death by that signal and not a normal exit.
    signal(sig, SIG_DFL);
    raise(sig);
}

void unguard(int pid) {
    for (std::atomic<int>& group : guarded_groups) {
        // Set anew for each slot, because a failed exchange overwrites it with the slot's value.
        int expected = pid;
        if (group.compare_exchange_strong(expected, 0)) return;
    }
}

} // namespace

bool start_child(const std::vector<std::string>& words, const std::string& folder,
                 ChildPipes& child, std::string& why) {
    if (words.empty()) {
        why = "no command";
        return false;
    }
    int in[2], out[2], err[2];
    if (!make_pipe(in)) {
        why = std::strerror(errno);
        return false;
    }
    if (!make_pipe(out)) {
        why = std::strerror(errno);
        close(in[0]), close(in[1]);
        return false;
    }
    if (!make_pipe(err)) {
        why = std::strerror(errno);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Must come after the three dup2 actions, which still need the pipe ends this closes.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The folder is changed before the program is executed, so a relative words[0] such as ./mouse
    // is looked up in that folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    // Ignored signals and the signal mask survive an exec; without these resets the child would
    // inherit the ignored SIGPIPE of ignore_broken_pipes.
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 means a new group numbered like the child's pid, which is what makes kill(-pid)
    // reach it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno.
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The child's ends are closed here on success and failure alike; a write end kept open in this
    // process would keep the output from ever reaching its end.
    close(in[0]), close(out[1]), close(err[1]);
    if (failed != 0) {
        why = std::strerror(failed);
        close(in[1]), close(out[0]), close(err[0]);
        return false;
    }
    child.pid = pid;
    child.input.reset(in[1]);
    child.output.reset(out[0]);
    child.errors.reset(err[0]);
    for (int fd : {in[1], out[0], err[0]}) set_nonblocking(fd);
    // A descriptor that turns readable when the child ends (Linux 5.3 on).
    child.exit_fd.reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (child.exit_fd.get() >= 0) fcntl(child.exit_fd.get(), F_SETFD, FD_CLOEXEC);
    return true;
}

bool child_ended(ChildPipes& child) {
    if (child.reaped) return true;
    if (child.pid <= 0) return false;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(child.pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    // Zero means the child is still running; a failed waitpid instead counts as reaped, with
    // status 0.
    if (got == 0) return false;
    child.reaped = true;
    child.status = got < 0 ? 0 : status;
    return true;
}

ChildReady wait_for_child(ChildPipes& child, bool want_output, bool want_input, int timeout_ms) {
    ChildReady ready;
    // With an exit descriptor the child is reaped once it says so; without, looked for here.
    if (child.reaped || (child.exit_fd.get() < 0 && child_ended(child))) ready.ended = true;
    pollfd fds[4];
    int count = 0;
    int output_at = -1, errors_at = -1, input_at = -1, exit_at = -1;
    if (want_output && child.output.get() >= 0)
        output_at = count, fds[count++] = {child.output.get(), POLLIN, 0};
    if (child.errors.get() >= 0) errors_at = count, fds[count++] = {child.errors.get(), POLLIN, 0};
    if (want_input && child.input.get() >= 0)
        input_at = count, fds[count++] = {child.input.get(), POLLOUT, 0};
    if (child.exit_fd.get() >= 0 && !ready.ended)
        exit_at = count, fds[count++] = {child.exit_fd.get(), POLLIN, 0};
    // Without an exit descriptor the child's end is looked for every few milliseconds.
    constexpr int EXIT_CHECK_MS = 20;
    // A wait of -1 or 500 ms becomes 20 ms here, so a call may return early with nothing ready and
    // the caller has to call again.
    if (child.exit_fd.get() < 0 && !ready.ended && (timeout_ms < 0 || timeout_ms > EXIT_CHECK_MS))
        timeout_ms = EXIT_CHECK_MS;
    // An ended child may have left bytes in its pipes, so they are still polled, but without
    // waiting.
    if (ready.ended && timeout_ms != 0) timeout_ms = 0;
    int got;
    do {
        got = poll(fds, static_cast<nfds_t>(count), timeout_ms);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        // Any event counts, hang-ups and errors included. A stream at its end therefore stays
        // ready until the caller closes its descriptor.
        const auto hit = [&](int at) { return at >= 0 && fds[at].revents != 0; };
        ready.output = hit(output_at);
        ready.errors = hit(errors_at);
        ready.input = hit(input_at);
        if (hit(exit_at)) ready.ended = child_ended(child);
    }
    if (!ready.ended && child.exit_fd.get() < 0) ready.ended = child_ended(child);
    return ready;
}

long read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        // The size must not be 0, since the resulting 0 would look like the end of the stream.
        const ssize_t got = read(fd, buffer, size);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
        return 0; // an error ends the stream
    }
}

long write_some(int fd, const char* data, std::size_t size) {
    for (;;) {
        // A vanished reader gives -1 only while SIGPIPE is ignored; by default the signal would
        // end this process.
        const ssize_t put = write(fd, data, size);
        if (put >= 0) return put;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

std::string describe_end(const ChildPipes& child) {
    if (WIFSIGNALED(child.status)) {
        const int sig = WTERMSIG(child.status);
        // Null for a signal without an abbreviation, hence the number as a fallback: signal 9
        // gives "signal SIGKILL", an exit code of 3 gives "exit 3".
        const char* name = sigabbrev_np(sig);
        return name ? std::string("signal SIG") + name : "signal " + std::to_string(sig);
    }
    return "exit " + std::to_string(WIFEXITED(child.status) ? WEXITSTATUS(child.status) : 0);
}

void end_child(ChildPipes& child) {
    // A child never started has pid -1, and kill(-pid) would then aim at process 1.
    if (child.pid > 0) {
        kill(-child.pid, SIGKILL); // the whole group, the child's own processes too
        if (!child.reaped) {
            int status = 0;
            pid_t got;
            do {
                got = waitpid(child.pid, &status, 0);
            } while (got < 0 && errno == EINTR);
            child.reaped = true;
            child.status = got < 0 ? 0 : status;
        }
    }
    child.input.close();
    child.output.close();
    child.errors.close();
    child.exit_fd.close();
    if (child.pid > 0) unguard(child.pid);
}

void ignore_broken_pipes() {
    signal(SIGPIPE, SIG_IGN);
}

void guard_child_group(int pid) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            struct sigaction action {};
            action.sa_handler = end_group_and_die;
            sigemptyset(&action.sa_mask);
            sigaction(sig, &action, nullptr);
        }
    });
    for (std::atomic<int>& group : guarded_groups) {
        int expected = 0;
        // The exchange succeeds only on a slot still free, so two threads cannot claim the same
        // one.
        if (group.compare_exchange_strong(expected, pid)) return;
    }
}

} // namespace base
