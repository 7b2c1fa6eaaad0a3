// A keeper forked with pipes, poll, and the end of a process tree.
#include "base/child_pipes.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/child_keeper.h"
#include "base/ending_signals.h"

// Spawns a child on three pipes, multiplexes them with poll and kills its process group at the
// end. start_child fills a ChildPipes that wait_for_child, child_ended and end_child then share;
// once its reaped flag is set, waitpid is not called for that pid again. Between start and end,
// wait_for_child says which descriptor is ready and read_some or write_some moves the bytes.
// describe_end needs the status stored by the reaping. Threads and the signal handler share
// guarded_groups: guard_child_group takes a slot and end_child frees it.
extern char** environ;

namespace base {
namespace {

struct Pipe {
    FileDescriptor read, write;
};

bool make_pipe(Pipe& pipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    pipe.read.reset(ends[0]);
    pipe.write.reset(ends[1]);
    return true;
}

// Where execvp would look for the program, in order.
std::vector<std::string> program_paths(const std::string& name) {
    if (name.find('/') != std::string::npos) return {name};
    if (name.empty()) return {};
    const char* setting = std::getenv("PATH");
    const std::string search = setting ? setting : "/bin:/usr/bin";
    std::vector<std::string> paths;
    for (std::size_t from = 0;;) {
        const std::size_t colon = search.find(':', from);
        const std::string folder = search.substr(from, colon - from);
        paths.push_back(folder.empty() ? name : folder + "/" + name); // empty: this folder
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    return paths;
}

void wait_for(int pid, int& status) {
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) status = 0;
}

void set_nonblocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The keepers of the children running, one slot each, for several threads hosting children
// at once. Lock-free, so that the signal handler may read them.
constexpr int GUARDED_CHILDREN = 1024;
std::atomic<int> guarded_children[GUARDED_CHILDREN];
static_assert(std::atomic<int>::is_always_lock_free);

// Asks every keeper to end its tree and waits until they have, as the process dies of a
// signal.
void end_guarded_children() {
    for (std::atomic<int>& child : guarded_children)
        if (const int pid = child.load(); pid > 0) kill(pid, SIGTERM);
    for (std::atomic<int>& child : guarded_children)
        if (const int pid = child.load(); pid > 0)
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
}

void unguard(int pid) {
    for (std::atomic<int>& child : guarded_children) {
        int expected = pid;
        if (child.compare_exchange_strong(expected, 0)) return;
    }
}

} // namespace

bool start_child(const std::vector<std::string>& words, const std::string& folder,
                 ChildPipes& child, std::string& why) {
    if (words.empty()) {
        why = "no command";
        return false;
    }
    Pipe in, out, err, report, link;
    for (Pipe* pipe : {&in, &out, &err, &report, &link})
        if (!make_pipe(*pipe)) {
            why = std::strerror(errno);
            return false;
        }
    // Everything the keeper needs is made here: after the fork it may not allocate.
    std::vector<std::string> paths = program_paths(words[0]);
    std::vector<char*> argv, path_list;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    for (std::string& path : paths) path_list.push_back(path.data());
    path_list.push_back(nullptr);
    const KeeperPlan plan{argv.data(),     path_list.data(),
                          environ,         folder.empty() ? nullptr : folder.c_str(),
                          in.read.get(),   out.write.get(),
                          err.write.get(), report.write.get(),
                          link.read.get()};

    // No handler of this process may run in the keeper before it has set its own.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t pid = _Fork();
    if (pid == 0) run_keeper(plan);
    const int fork_error = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (pid < 0) {
        why = std::strerror(fork_error);
        return false;
    }
    in.read.close();
    out.write.close();
    err.write.close();
    report.write.close();
    link.read.close();

    // The program has started once the report's pipe closes empty (at its exec).
    int error = 0;
    std::size_t got = 0;
    for (;;) {
        const ssize_t n =
            read(report.read.get(), reinterpret_cast<char*>(&error) + got, sizeof error - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (got == sizeof error) break;
    }
    if (got == sizeof error) {
        link.write.close();
        int status = 0;
        wait_for(pid, status);
        why = std::strerror(error);
        return false;
    }
    child.pid = pid;
    child.input.reset(in.write.release());
    child.output.reset(out.read.release());
    child.errors.reset(err.read.release());
    child.keeper.reset(link.write.release());
    for (int fd : {child.input.get(), child.output.get(), child.errors.get()}) set_nonblocking(fd);
    // A descriptor that turns readable when the keeper ends (Linux 5.3 on).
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
    if (got == 0) return false;
    child.reaped = true;
    child.status = got < 0 ? 0 : status;
    unguard(child.pid);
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
    if (child.pid > 0 && !child.reaped) {
        child.keeper.close(); // the keeper ends the tree, then itself
        wait_for(child.pid, child.status);
        child.reaped = true;
    }
    child.input.close();
    child.output.close();
    child.errors.close();
    child.exit_fd.close();
    child.keeper.close();
    if (child.pid > 0) unguard(child.pid);
}

void ignore_broken_pipes() {
    signal(SIGPIPE, SIG_IGN);
}

void guard_child(int pid) {
    static std::once_flag installed;
    std::call_once(installed, [] { at_ending_signal(end_guarded_children); });
    for (std::atomic<int>& child : guarded_children) {
        int expected = 0;
        if (child.compare_exchange_strong(expected, pid)) return;
    }
}

} // namespace base
