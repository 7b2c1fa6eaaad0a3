// One whole simulation as the program runs it, on the model alone and without keys:
// exploration, optimum path, return and one fast run there and back, with what each phase did.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "sim/run_clock.h"
#include "tools/companion/protocol_rows.h"

struct PhaseTrace {
    std::vector<Cell> cells; // where the phase starts, then each cell a move enters
    std::int64_t ms = 0;     // the delays of its steps: slide and turn frames, candidates
};

struct Simulation {
    bool solved = false; // false: "Impossible Path"
    Cell goal = 0;       // the goal cell the exploration ended in
    int explored = 0;    // cells visited by the end of the exploration
    PhaseTrace explore;
    Cell optimum_end = 0;      // the mouse's cell after the optimum-path phase
    std::vector<Cell> optimum; // the optimum path, from the start cell to its goal
    PhaseTrace optimum_phase;
    PhaseTrace return_phase;
    PhaseTrace fast_run; // cells of the first leg only; ms of both legs
    int blocked_steps = 0;
    // Turn-weighted costs from the start cell facing north (1 straight on, 3 after a quarter
    // turn): of the optimum path, and of the shortest route through the true maze; -1 none.
    int optimum_cost = -1;
    int shortest_cost = -1;
    // Every phase's moves as a hosted mouse would send them, counted as the protocol counts
    // them: the quarter turns to the side it slides to, then one cell forward.
    ProtocolFigures protocol;
};

// Whether the optimum path the mouse found costs the same as the shortest route.
bool optimum_is_shortest(const Simulation& sim);

// The mouse starts knowing the walls of the empty maze (the program's template; on a maze of
// another size, the walls sim::starting_map gives); each of its moves goes on the contest clock.
// Reentrant: nothing is shared.
void simulate(const Maze& maze, const Maze& empty_maze, std::int16_t speed, sim::RunClock& clock,
              Simulation& out);
