// Runs the phases on the headless machine with the display off: same code, same decisions
// and the same delays as on the screen.
#include "tools/sim_run.h"

#include "maze/shortest_route.h"
#include "pc/clock.h"
#include "pc/host/headless.h"
#include "pc/machine.h"
#include "sim/explore.h"
#include "sim/motion.h"
#include "sim/phases.h"
#include "sim/planner.h"

namespace {

std::vector<std::uint8_t>* recording = nullptr;
bool fast_run_first_leg_only = false;

void record_move(std::uint8_t, std::uint8_t to) {
    if (!recording) return;
    if (fast_run_first_leg_only && fast_run_count.legs > 0) return;
    recording->push_back(to);
}

// Headless key polls that find nothing end the program after a long idle while; a fresh
// machine before a phase keeps every phase well inside that.
void keep_machine_fresh() {
    if (pc::clock_ms() > pc::host::IDLE_POLL_LIMIT_MS / 4) pc::power_on_headless("");
}

void begin(phase_trace& phase, std::uint8_t cell) {
    keep_machine_fresh();
    phase.cells.clear();
    phase.cells.push_back(cell);
    recording = &phase.cells;
    phase.ms = paced_ms;
}

void end(phase_trace& phase) {
    phase.ms = paced_ms - phase.ms;
    recording = nullptr;
}

} // namespace

void simulate(const Maze& maze, const Maze& empty_maze, std::int16_t speed, simulation& out) {
    set_mouse_display(false);
    set_move_observer(record_move);
    current_maze = maze;
    mouse_map = empty_maze;
    visited.fill(0);
    mouse_speed = speed;
    // Cleared in place, so that the lists keep their room from maze to maze.
    for (phase_trace* phase :
         {&out.explore, &out.optimum_phase, &out.return_phase, &out.fast_run}) {
        phase->cells.clear();
        phase->ms = 0;
    }
    out.optimum.clear();
    out.solved = false;
    out.goal = out.optimum_end = 0;
    out.blocked_steps = 0;
    out.optimum_cost = -1;
    out.shortest_cost = find_shortest_route(maze).cost;

    begin(out.explore, START_CELL);
    const std::uint8_t goal = ::explore();
    end(out.explore);
    out.explored = 0;
    for (std::uint8_t v : visited) out.explored += v;
    out.solved = goal != RUN_ABORTED;
    if (!out.solved) return;
    out.goal = goal;

    found_path found;
    begin(out.optimum_phase, goal);
    out.optimum_end = find_optimum_path(goal, &found);
    end(out.optimum_phase);
    for (std::int16_t k = found.n; k >= 0; --k) out.optimum.push_back(found.cells[k]);
    out.optimum_cost = route_cost(out.optimum, HEADING_NORTH);

    begin(out.return_phase, out.optimum_end);
    return_to_start(out.optimum_end);
    end(out.return_phase);

    begin(out.fast_run, START_CELL);
    fast_run_first_leg_only = true;
    fast_run(1);
    fast_run_first_leg_only = false;
    end(out.fast_run);
    out.blocked_steps = fast_run_count.blocked_steps;
}

bool optimum_is_shortest(const simulation& sim) {
    return sim.solved && sim.optimum_cost >= 0 && sim.optimum_cost == sim.shortest_cost;
}
