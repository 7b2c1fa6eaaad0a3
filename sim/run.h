// A whole run: the exploration, the optimum path, the return and the fast run, each entered
// only when the one before arrived where it leads, as one stream of steps. Each phase's
// steps follow an enter_phase step; what each phase ended with is kept in the outcome.
#pragma once
#include <cstdint>
#include <optional>

#include "maze/maze.h"
#include "sim/phases.h"
#include "sim/planner.h"
#include "sim/steps.h"

namespace sim {

struct RunOutcome {
    Phase phase = Phase::exploration; // the phase the run is in, or ended in
    // Each set once its phase has ended.
    std::optional<ExploreOutcome> explored;
    std::optional<OptimumOutcome> optimum;
    std::optional<ReturnOutcome> returned;
    std::optional<FastRunOutcome> fast_run;
    FoundPath path;     // the optimum path as planned so far
    FastRunTally tally; // the fast run's count so far
};

namespace detail {
// Kept ahead of the steps, which write into it.
struct RunRecord {
    RunOutcome outcome_;
};
} // namespace detail

class Run : private detail::RunRecord, public StepStream {
  public:
    // A new run of the planner's mouse, which knows the walls of `known` (the empty maze; on
    // a maze of another size, those of starting_map) at the start and moves at the speed;
    // the fast run ends after the given number of there-and-back trips, or runs until
    // stopped.
    Run(Planner& planner, const Maze& known, std::int16_t speed,
        int fast_trips = FAST_RUN_UNBOUNDED);
    // The steps keep a hold on the outcome: a run stays where it was made.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // At a poll: the run ends there, the phase it is in stopped. No step follows.
    void stop();

    const RunOutcome& outcome() const { return outcome_; }
};

} // namespace sim
