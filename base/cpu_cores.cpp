// The CPU affinity of this process and of its threads.
#include "base/cpu_cores.h"

#include <sched.h>

namespace base {

int available_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The 0 asks about the calling thread, so one under a live ThreadPin gets 1 here.
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

std::vector<int> allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

int current_cpu() {
    return ::sched_getcpu();
}

namespace {

bool set_cpus(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Numbers outside the set are skipped. If none is left the set stays empty, which the system
    // refuses, and the result is false.
    for (int cpu : cpus)
        if (cpu >= 0 && cpu < CPU_SETSIZE) CPU_SET(cpu, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0; // 0: the calling thread
}

} // namespace

ThreadPin::ThreadPin(int cpu) {
    if (cpu < 0) return;
    std::vector<int> before = allowed_cpus();
    // Stored only once the pin took, because the destructor reads an empty before_ as nothing to
    // undo.
    if (!before.empty() && set_cpus({cpu})) before_ = std::move(before);
}

ThreadPin::~ThreadPin() {
    // This acts on the thread running the destructor, which must therefore be the pinned one.
    if (!before_.empty()) set_cpus(before_);
}

} // namespace base
