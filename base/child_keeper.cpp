// A subreaper in a session of its own, with system calls only.
#include "base/child_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace base {
namespace {

// Where the keeper holds its descriptors, the program's streams where the program has them.
constexpr int REPORT_FD = 3, LINK_FD = 4, FIRST_FREE_FD = 5;

volatile sig_atomic_t end_asked = 0;

void ask_end(int) {
    end_asked = 1;
}
void child_changed(int) {}

void report(int fd, int error) {
    const ssize_t written = write(fd, &error, sizeof error);
    static_cast<void>(written);
}

void close_from(int first) {
    if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
    rlimit limit{};
    const rlim_t last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < (1U << 20)
                            ? limit.rlim_cur
                            : (1U << 20);
    for (rlim_t fd = static_cast<rlim_t>(first); fd < last; ++fd) close(static_cast<int>(fd));
}

// The program's streams on 0, 1 and 2, the keeper's own two descriptors on 3 and 4, and
// nothing else: not the other children's pipes this process had open when it forked.
bool place_descriptors(const KeeperPlan& plan) {
    const int wanted[] = {plan.input, plan.output, plan.errors, plan.report, plan.link};
    int moved[5];
    for (int i = 0; i < 5; ++i) {
        moved[i] = fcntl(wanted[i], F_DUPFD, FIRST_FREE_FD);
        if (moved[i] < 0) {
            report(plan.report, errno);
            return false;
        }
    }
    for (int i = 0; i < 5; ++i)
        if (dup2(moved[i], i) < 0) {
            report(moved[3], errno);
            return false;
        }
    close_from(FIRST_FREE_FD);
    fcntl(REPORT_FD, F_SETFD, FD_CLOEXEC);
    fcntl(LINK_FD, F_SETFD, FD_CLOEXEC);
    return true;
}

void set_action(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// The program, in the child of the keeper: a group of its own, so that what it signals to
// its group never reaches the keeper; and it dies with the keeper.
[[noreturn]] void start_program(const KeeperPlan& plan, pid_t keeper) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != keeper) _exit(127);
    setpgid(0, 0);
    if (plan.folder && chdir(plan.folder) != 0) {
        report(REPORT_FD, errno);
        _exit(127);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // As execvp looks: on to the next place while the program is not there; EACCES in the
    // end if it was somewhere but could not be run.
    int error = ENOENT;
    bool denied = false;
    for (char* const* path = plan.paths; *path; ++path) {
        execve(*path, plan.argv, plan.environment);
        error = errno;
        if (error == EACCES) {
            denied = true;
        } else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENODEV &&
                   error != ETIMEDOUT) {
            report(REPORT_FD, error);
            _exit(127);
        }
    }
    report(REPORT_FD, denied ? EACCES : error);
    _exit(127);
}

// Reaps what has ended; true once the program was among it.
bool reap(pid_t program, int& status) {
    bool ended = false;
    int child_status = 0;
    for (pid_t got; (got = waitpid(-1, &child_status, WNOHANG)) > 0;)
        if (got == program) {
            status = child_status;
            ended = true;
        }
    return ended;
}

// Kills each process a list of ids names; the count of those killed.
int kill_listed(int list) {
    int killed = 0;
    char bytes[4096];
    pid_t pid = 0;
    bool digits = false;
    for (ssize_t got; (got = read(list, bytes, sizeof bytes)) > 0;)
        for (ssize_t i = 0; i < got; ++i) {
            if (bytes[i] >= '0' && bytes[i] <= '9') {
                pid = pid * 10 + (bytes[i] - '0');
                digits = true;
                continue;
            }
            if (digits && kill(pid, SIGKILL) == 0) ++killed;
            pid = 0;
            digits = false;
        }
    if (digits && kill(pid, SIGKILL) == 0) ++killed;
    return killed;
}

// Kills the keeper's children, reaps one, and again: a child's children are the keeper's
// once it has died, so every process of the tree is reached. Ends when none is left, or
// none left is one this process may kill.
void end_tree(pid_t program, bool& ended, int& status) {
    for (;;) {
        int killed = 0;
        // The program's group at once, while its id is the program's and no other's.
        if (!ended && kill(-program, SIGKILL) == 0) ++killed;
        const int list = open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
        if (list < 0) {
            // Without the list only the program and its group can be reached.
            if (!ended && kill(program, SIGKILL) == 0 && waitpid(program, &status, 0) == program)
                ended = true;
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            return;
        }
        killed += kill_listed(list);
        close(list);
        if (killed == 0) return;
        int child_status = 0;
        const pid_t got = waitpid(-1, &child_status, 0);
        if (got == program) {
            status = child_status;
            ended = true;
        }
        if (got < 0 && errno != EINTR) return;
    }
}

// Ends the keeper as the program ended: its exit status, or its signal (without a core).
[[noreturn]] void end_as(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        set_action(sig, SIG_DFL, 0);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, sig);
        kill(getpid(), sig);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        _exit(128 + sig);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

} // namespace

void run_keeper(const KeeperPlan& plan) {
    // Nothing of this process's handlers runs here.
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) set_action(sig, SIG_DFL, 0);
    if (!place_descriptors(plan)) _exit(127);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    setsid();
    set_action(SIGCHLD, child_changed, SA_NOCLDSTOP);
    set_action(SIGTERM, ask_end, 0);

    const pid_t keeper = getpid();
    const pid_t program = _Fork();
    if (program == 0) start_program(plan, keeper);
    if (program < 0) {
        report(REPORT_FD, errno);
        _exit(127);
    }
    for (int fd : {0, 1, 2, REPORT_FD}) close(fd);

    // Everything stays blocked but while waiting, for the two signals waited for.
    sigset_t waiting;
    sigfillset(&waiting);
    sigdelset(&waiting, SIGCHLD);
    sigdelset(&waiting, SIGTERM);
    int status = 0;
    bool ended = false;
    for (;;) {
        ended = reap(program, status) || ended;
        if (ended || end_asked) break;
        pollfd link{LINK_FD, POLLIN, 0};
        if (ppoll(&link, 1, nullptr, &waiting) > 0) break; // closed: this process asks, or died
    }
    end_tree(program, ended, status);
    end_as(status);
}

} // namespace base
