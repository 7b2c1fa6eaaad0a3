// The phases of a run as steps (sim/steps.h), in the order a run enters them: the
// exploration, the optimum path (checking the unseen walls of the best route from the start),
// the return to the start and the fast run to and fro. Each works on one planner and moves
// the mouse at the speed given; a phase's simulated time is the sum of its steps' delays.
// sim/run.h strings them together into a run.
#pragma once
#include <cstdint>

#include "sim/pace.h"
#include "sim/planner.h"
#include "sim/steps.h"

namespace sim {

constexpr int FAST_RUN_UNBOUNDED = -1;

// How a phase ended.
enum class PhaseEnd : std::uint8_t {
    arrived,    // where it leads: a goal cell, the optimum path known, the start cell, the trips
    impossible, // the walls seen close every way on: to the goal, or to the end of a fast leg
    stopped,    // its caller stopped it at a poll, or it has not ended yet
};

// The exploration arrives in a goal cell, or finds every way to one closed.
struct ExploreOutcome {
    PhaseEnd end = PhaseEnd::stopped;
    Cell goal = START_CELL; // arrived: the goal cell the mouse stands in
};

// The optimum path arrives when every wall on the best route from the start is known.
struct OptimumOutcome {
    PhaseEnd end = PhaseEnd::stopped;
    Cell cell = START_CELL; // arrived: where the mouse's last check took it (the start only
                            // when the start is a goal cell)
};

// The return arrives in the start cell.
struct ReturnOutcome {
    PhaseEnd end = PhaseEnd::stopped;
};

// The fast run arrives once the trips asked for are run; without a count it ends only when
// stopped, or when a wall it meets closes every way to the end of its leg. A start in the
// goal region leaves no way to run: the phase arrives at once.
struct FastRunOutcome {
    PhaseEnd end = PhaseEnd::stopped;
};

// The optimum path as the phase found it: cells[0] its goal cell, cells[n] the start cell.
struct FoundPath {
    Route cells{};
    std::int16_t n = 0;
};

// The fast run's count: legs run to the end (one way each) and steps the mouse could not
// make, where the route crossed a wall it had never seen; it then plans again from its cell.
struct FastRunTally {
    int legs = 0;
    int blocked_steps = 0;
};

// From the start cell facing north. The mouse plans over what it knows, treating unseen
// walls as open, and walks its route until a wall it has just learnt closes the next step;
// then plans again. A start in the goal region is arrived at with no move.
Steps<ExploreOutcome> explore(Planner& planner, std::int16_t speed);

// From the goal cell the exploration reached. The path found goes into *found when given,
// each time the phase plans a new candidate.
Steps<OptimumOutcome> find_optimum_path(Planner& planner, Cell cell, std::int16_t speed,
                                        FoundPath* found = nullptr);

// Back to the start cell, planned pass by pass as the exploration plans.
Steps<ReturnOutcome> return_to_start(Planner& planner, Cell cell, std::int16_t speed);

// From the start cell, the optimum path to and fro at the speed plus FAST_RUN_EXTRA_SPEED,
// without end or until the given number of there-and-back trips (1 or more) is done;
// counted into *tally as it goes.
Steps<FastRunOutcome> fast_run(Planner& planner, std::int16_t speed, int trips = FAST_RUN_UNBOUNDED,
                               FastRunTally* tally = nullptr);

// One planning pass after a fill: the route from the far cell back to the near one (the
// mouse's) shown, the keys polled, the route walked, its lines taken away. The result is the
// index of the cell the mouse then stands in: 0 at the far cell.
Steps<std::int16_t> follow_route(Planner& planner, Route& path, Cell far_cell, Cell near_cell,
                                 std::int16_t speed);

// Walks the route from index i towards 0, learning the walls of each cell entered, until a
// step is walled: the result is the index of the cell the mouse then stands in.
Steps<std::int16_t> walk_route(Planner& planner, const Route& path, std::int16_t i,
                               std::int16_t speed);

} // namespace sim
