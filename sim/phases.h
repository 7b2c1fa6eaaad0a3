// The phases after a successful exploration: the optimum path (checking the unseen walls of
// the best route from the start), the return to the start and the fast run to and fro.
#pragma once
#include <cstdint>

#include "sim/planner.h"

// The optimum path as the phase found it: cells[0] its goal cell, cells[n] the start cell.
struct found_path {
    route cells{};
    std::int16_t n = 0;
};

// From the goal cell the exploration reached: returns the mouse's cell at the end (never 0),
// or 0 after Esc. The path found goes into *found when given.
std::uint8_t find_optimum_path(std::uint8_t cell, found_path* found = nullptr);

// Back to the start cell: 0xFF when the mouse stands in it, 0 after Esc.
std::uint8_t return_to_start(std::uint8_t cell);

// The fast run's count: legs run to the end (one way each) and steps the mouse could not
// make, where the route crossed a wall it had never seen; it then plans again from its cell.
struct fast_run_tally {
    int legs = 0;
    int blocked_steps = 0;
};
extern fast_run_tally fast_run_count;

constexpr int FAST_RUN_UNBOUNDED = -1;

// From the start cell, the optimum path to and fro at the speed plus 3 until Esc, or until
// the given number of there-and-back trips (1 or more) is done.
void fast_run(int trips = FAST_RUN_UNBOUNDED);
