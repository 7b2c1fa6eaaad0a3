// The run's phases in order, each one's outcome deciding whether the next is entered.
#include "sim/run.h"

namespace sim {

namespace {

// Each phase's own coroutine is drained step by step into this stream, and its result is read only
// once next() has returned false. Planner and outcome are held by reference, so both must outlive
// the steps.
Steps<void> run_phases(Planner& planner, std::int16_t speed, int fast_trips, RunOutcome& out) {
    out.phase = Phase::exploration;
    co_yield Step::entering(Phase::exploration, START_CELL);
    Steps<ExploreOutcome> explore = sim::explore(planner, speed);
    while (explore.next()) co_yield explore.step();
    out.explored = explore.result();
    // An impossible exploration ends the run here, leaving the later phases' outcomes empty.
    if (out.explored->end != PhaseEnd::arrived) co_return;

    out.phase = Phase::optimum_path;
    co_yield Step::entering(Phase::optimum_path, out.explored->goal);
    Steps<OptimumOutcome> optimum =
        sim::find_optimum_path(planner, out.explored->goal, speed, &out.path);
    while (optimum.next()) co_yield optimum.step();
    out.optimum = optimum.result();
    if (out.optimum->end != PhaseEnd::arrived) co_return;

    out.phase = Phase::return_to_start;
    co_yield Step::entering(Phase::return_to_start, out.optimum->cell);
    // Starts from the last check's cell, which need not be the goal; the heading there carries
    // over in the planner's entry_heading.
    Steps<ReturnOutcome> back = sim::return_to_start(planner, out.optimum->cell, speed);
    while (back.next()) co_yield back.step();
    out.returned = back.result();
    if (out.returned->end != PhaseEnd::arrived) co_return;

    out.phase = Phase::fast_run;
    co_yield Step::entering(Phase::fast_run, START_CELL);
    Steps<FastRunOutcome> fast = sim::fast_run(planner, speed, fast_trips, &out.tally);
    while (fast.next()) co_yield fast.step();
    // An unbounded fast run gets here only when walls close its way; otherwise stop() fills this
    // in.
    out.fast_run = fast.result();
}

} // namespace

Run::Run(Planner& planner, const Maze& known, std::int16_t speed, int fast_trips)
    : StepStream(run_phases(planner, speed, fast_trips, outcome_)) {
    // Soon enough, as the steps yield their first enter_phase before any phase uses the planner.
    planner.start_run(known);
}

// Stopped during the return, explored and optimum stay arrived, returned becomes stopped and
// fast_run stays empty. Since phase keeps its last value, a call after the end would overwrite
// that phase's result.
void Run::stop() {
    switch (outcome_.phase) {
    case Phase::exploration:
        outcome_.explored = ExploreOutcome{PhaseEnd::stopped};
        break;
    case Phase::optimum_path:
        outcome_.optimum = OptimumOutcome{PhaseEnd::stopped};
        break;
    case Phase::return_to_start:
        outcome_.returned = ReturnOutcome{PhaseEnd::stopped};
        break;
    case Phase::fast_run:
        outcome_.fast_run = FastRunOutcome{PhaseEnd::stopped};
        break;
    }
    close();
}

} // namespace sim
