// The phases of a run as steps (sim/steps.h), in the order a run enters them: the
// exploration, the optimum path (checking the unseen walls of the best route from the start),
// the return to the start and the fast run to and fro. Each works on one planner and moves
// the mouse at the speed given; a phase's simulated time is the sum of its steps' delays.
#pragma once
#include <cstdint>

#include "sim/pace.h"
#include "sim/planner.h"
#include "sim/steps.h"

namespace sim {

constexpr int FAST_RUN_UNBOUNDED = -1;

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

// From the start cell facing north: the goal cell the mouse ends in, or RUN_ABORTED after
// "Impossible Path". The mouse plans over what it knows, treating unseen walls as open, and
// walks its route until a wall it has just learnt closes the next step; then plans again.
Steps explore(Planner& planner, std::int16_t speed);

// From the goal cell the exploration reached: the mouse's cell at the end (never 0). The
// path found goes into *found when given.
Steps find_optimum_path(Planner& planner, Cell cell, std::int16_t speed,
                        FoundPath* found = nullptr);

// Back to the start cell: 0xFF when the mouse stands in it.
Steps return_to_start(Planner& planner, Cell cell, std::int16_t speed);

// From the start cell, the optimum path to and fro at the speed plus 3, without end or until
// the given number of there-and-back trips (1 or more) is done; counted into *tally.
Steps fast_run(Planner& planner, std::int16_t speed, int trips = FAST_RUN_UNBOUNDED,
               FastRunTally* tally = nullptr);

// One planning pass after a fill: the route from the far cell back to the near one (the
// mouse's) shown, the keys polled, the route walked, its lines taken away. The result is the
// index of the cell the mouse then stands in: 0 at the far cell.
Steps follow_route(Planner& planner, Route& path, Cell far_cell, Cell near_cell,
                   std::int16_t speed);

// Walks the route from index i towards 0, learning the walls of each cell entered, until a
// step is walled: the result is the index of the cell the mouse then stands in.
Steps walk_route(Planner& planner, const Route& path, std::int16_t i, std::int16_t speed);

} // namespace sim
