// A phase of a run as a sequence of steps, handed out one at a time: what a screen shows of
// it (route lines, the squares of cells left, moves, the candidate on view), where it polls
// the keys, and how long each step takes. A phase decides its next step only when asked, so
// a caller that stops at a poll leaves the mouse exactly where the screen shows it.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "sim/move.h"
#include "sim/planner.h"

namespace sim {

// The phases of a run, in the order a run enters them.
enum class Phase : std::uint8_t { exploration, optimum_path, return_to_start, fast_run };

enum class StepKind : std::uint8_t {
    enter_phase, // a run enters the phase, the mouse standing in the cell; its steps follow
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
    Phase phase = Phase::exploration; // enter_phase
    Cell cell = 0;                    // enter_phase, leave_cell
    Move move;                        // move
    const Route* path = nullptr;      // route_lines: valid until the next step is asked for
    std::int16_t n = 0;               // route_lines: the index of the route's near end
    std::int32_t delay_ms = 0;        // the time the step takes: moves and waits

    static Step entering(Phase phase, Cell cell) {
        Step step(StepKind::enter_phase);
        step.phase = phase;
        step.cell = cell;
        return step;
    }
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

// Steps handed out by a coroutine, whatever it returns at its end.
class StepStream {
  public:
    StepStream(const StepStream&) = delete;
    StepStream& operator=(const StepStream&) = delete;
    ~StepStream() {
        if (handle_) handle_.destroy();
    }

    // Decides the next step; false once the steps have ended.
    bool next() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        return !handle_.done();
    }
    const Step& step() const { return *promise_->current; }

  protected:
    // Moved only as the kind of steps it is (Steps), never sliced off a run.
    StepStream(StepStream&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), promise_(std::exchange(other.promise_, {})) {}
    StepStream& operator=(StepStream&& other) noexcept {
        std::swap(handle_, other.handle_);
        std::swap(promise_, other.promise_);
        return *this;
    }

    struct PromiseBase {
        const Step* current = nullptr;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const Step& step) noexcept {
            current = &step;
            return {};
        }
        void unhandled_exception() { std::terminate(); }
    };
    StepStream(std::coroutine_handle<> handle, PromiseBase* promise)
        : handle_(handle), promise_(promise) {}
    // Ends the steps where they are: next() gives false from now on.
    void close() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    std::coroutine_handle<> handle_;
    PromiseBase* promise_ = nullptr;
};

namespace detail {
template <class Result> struct ResultOf {
    Result result{};
    void return_value(Result value) noexcept { result = std::move(value); }
};
template <> struct ResultOf<void> {
    void return_void() noexcept {}
};
} // namespace detail

// The steps of a coroutine that returns a Result at its end.
template <class Result> class Steps : public StepStream {
  public:
    struct promise_type : PromiseBase, detail::ResultOf<Result> {
        Steps get_return_object() {
            return Steps(std::coroutine_handle<promise_type>::from_promise(*this), this);
        }
    };

    Steps(Steps&&) noexcept = default;
    Steps& operator=(Steps&&) noexcept = default;

    // What the coroutine returned; meaningful once next() has given false.
    template <class R = Result>
    requires(!std::is_void_v<R>) const R& result() const {
        return static_cast<const promise_type*>(promise_)->result;
    }

  private:
    Steps(std::coroutine_handle<> handle, promise_type* promise) : StepStream(handle, promise) {}
};

} // namespace sim
