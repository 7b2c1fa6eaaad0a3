// The cores this process may run on, and a thread kept on one of them.
#pragma once
#include <vector>

namespace base {

// From the process's CPU affinity, so that a run confined to some cores uses only those;
// at least 1.
int available_cores();

// The CPUs the calling thread may run on (the process's, unless the thread was pinned), in
// order; empty when they cannot be told.
std::vector<int> allowed_cpus();
// The CPU the calling thread runs on now, or -1.
int current_cpu();

// Keeps the calling thread on one CPU while it lives, and then gives it back the CPUs it
// had; the processes it starts meanwhile start on that CPU too. A CPU below 0, or one the
// system refuses, changes nothing.
class ThreadPin {
  public:
    explicit ThreadPin(int cpu);
    ~ThreadPin();
    ThreadPin(const ThreadPin&) = delete;
    ThreadPin& operator=(const ThreadPin&) = delete;

  private:
    std::vector<int> before_; // empty: not pinned
};

} // namespace base
