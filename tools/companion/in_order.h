// Work over a list on several threads, its results taken in the order of the list, so that
// what a run prints is the same whatever the number of workers.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs work(i) for each i below count and hands each result to take(i, result) on the calling
// thread, in the order of i. With one job everything runs on the calling thread, one item
// after the other. before(i) is called on the calling thread before result i is waited for
// (with one job: before item i is worked on). take returns false to stop: nothing more is
// taken and the workers stop after the items they are on. At most `ahead` results wait.
template <class Result, class Before, class Work, class Take>
void run_in_order(std::size_t count, int jobs, std::size_t ahead, Before before, Work work,
                  Take take) {
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            before(i);
            Result result = work(i);
            if (!take(i, result)) return;
        }
        return;
    }
    if (ahead < static_cast<std::size_t>(jobs)) ahead = static_cast<std::size_t>(jobs);
    std::vector<std::optional<Result>> waiting(ahead);
    std::mutex lock;
    std::condition_variable done, room;
    std::size_t next = 0;  // the next item a worker takes on
    std::size_t taken = 0; // results taken so far
    bool stopped = false;

    const auto worker = [&] {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            room.wait(hold, [&] { return stopped || next >= count || next < taken + ahead; });
            if (stopped || next >= count) return;
            const std::size_t i = next++;
            hold.unlock();
            Result result = work(i);
            hold.lock();
            waiting[i % ahead] = std::move(result);
            if (i == taken) done.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < jobs; ++k) workers.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        before(i);
        std::unique_lock<std::mutex> hold(lock);
        std::optional<Result>& slot = waiting[i % ahead];
        done.wait(hold, [&] { return slot.has_value(); });
        Result result = std::move(*slot);
        slot.reset();
        ++taken;
        hold.unlock();
        room.notify_all();
        if (!take(i, result)) break;
    }
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopped = true;
    }
    room.notify_all();
    for (std::thread& thread : workers) thread.join();
}
