// A phase of a run as a sequence of steps, handed out one at a time: what a screen shows of
// it (route lines, the squares of cells left, moves, the candidate on view), where it polls
// the keys, and how long each step takes. A phase decides its next step only when asked, so
// a caller that stops at a poll leaves the mouse exactly where the screen shows it.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "sim/move.h"
#include "sim/planner.h"

namespace sim {

enum class StepKind : std::uint8_t {
    route_lines, // the lines of route[0..n]; the same step again takes them away
    leave_cell,  // the mouse is about to leave the cell: its square is drawn
    move,        // the mouse moves to the neighbouring cell
    wait,        // the screen stays as it is for delay_ms (the candidate on view)
    poll,        // the keys are polled here: the caller may stop the phase
    impossible,  // the walls seen close every way to the goal; the phase then ends
};

struct Step {
    explicit Step(StepKind of_kind) : kind(of_kind) {}

    StepKind kind;
    Cell cell = 0;               // leave_cell
    Move move;                   // move
    const Route* path = nullptr; // route_lines: valid until the next step is asked for
    std::int16_t n = 0;          // route_lines: the index of the route's near end
    std::int32_t delay_ms = 0;   // the time the step takes: moves and waits

    static Step lines(const Route& path, std::int16_t n) {
        Step step(StepKind::route_lines);
        step.path = &path;
        step.n = n;
        return step;
    }
    static Step leave(Cell cell) {
        Step step(StepKind::leave_cell);
        step.cell = cell;
        return step;
    }
    static Step moving(const Move& move) {
        Step step(StepKind::move);
        step.move = move;
        step.delay_ms = move.delay_ms();
        return step;
    }
    static Step waiting(std::int32_t ms) {
        Step step(StepKind::wait);
        step.delay_ms = ms;
        return step;
    }
};

// The steps of a phase (a coroutine), and its result once it has ended.
class Steps {
  public:
    struct promise_type {
        const Step* current = nullptr;
        int result = 0;
        Steps get_return_object() {
            return Steps(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const Step& step) noexcept {
            current = &step;
            return {};
        }
        void return_value(int value) noexcept { result = value; }
        void unhandled_exception() { std::terminate(); }
    };

    Steps(Steps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Steps& operator=(Steps&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    ~Steps() {
        if (handle_) handle_.destroy();
    }

    // Decides the next step; false once the phase has ended.
    bool next() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        return !handle_.done();
    }
    const Step& step() const { return *handle_.promise().current; }
    // What the phase returned; meaningful once next() has given false.
    int result() const { return handle_.promise().result; }

  private:
    explicit Steps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace sim
