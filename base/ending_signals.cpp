// One handler for the signals that end the process, running the steps added, then whatever
// was there before it.
#include "base/ending_signals.h"

#include <atomic>
#include <csignal>
#include <mutex>

namespace base {
namespace {

constexpr int ENDING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];
constexpr int MAX_STEPS = 8;

std::atomic<void (*)()> steps[MAX_STEPS];
std::atomic<int> step_count{0};
std::atomic<bool> steps_ran{false};
struct sigaction earlier[COUNT];
static_assert(std::atomic<void (*)()>::is_always_lock_free);

int index_of(int sig) {
    for (int i = 0; i < COUNT; ++i)
        if (ENDING_SIGNALS[i] == sig) return i;
    return 0;
}

void on_ending_signal(int sig, siginfo_t* info, void* context) {
    if (!steps_ran.exchange(true)) {
        const int count = step_count.load();
        for (int i = 0; i < count; ++i)
            if (void (*step)() = steps[i].load()) step();
    }
    // Then as if this handler had never been installed.
    const struct sigaction& before = earlier[index_of(sig)];
    sigaction(sig, &before, nullptr);
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler == SIG_DFL) {
        raise(sig); // blocked until this handler returns, then the process ends of it
    } else if (before.sa_handler != SIG_IGN) {
        before.sa_handler(sig);
    }
}

} // namespace

void at_ending_signal(void (*step)()) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    const int count = step_count.load();
    if (count >= MAX_STEPS) return;
    steps[count].store(step);
    step_count.store(count + 1);
    if (count > 0) return;
    for (int i = 0; i < COUNT; ++i) {
        sigaction(ENDING_SIGNALS[i], nullptr, &earlier[i]);
        // An ignored signal ends nothing.
        if (!(earlier[i].sa_flags & SA_SIGINFO) && earlier[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_sigaction = on_ending_signal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(ENDING_SIGNALS[i], &action, nullptr);
    }
}

} // namespace base
