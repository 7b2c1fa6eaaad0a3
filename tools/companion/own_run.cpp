// Runs the phases of the model on its own: the same decisions and the same delays as on the
// screen, with no key ever pressed.
#include "tools/companion/own_run.h"

#include "maze/shortest_route.h"
#include "sim/phases.h"
#include "sim/planner.h"

namespace {

// Every step of the phase: its moves into the trace and its delays into the phase's time. The keys
// are never pressed, so no poll stops it.
int run_phase(sim::Steps steps, PhaseTrace& phase, Cell start) {
    phase.cells.push_back(start);
    while (steps.next()) {
        const sim::Step& step = steps.step();
        phase.ms += step.delay_ms;
        if (step.kind == sim::StepKind::move) phase.cells.push_back(step.move.to);
    }
    return steps.result();
}

} // namespace

void simulate(const Maze& maze, const Maze& empty_maze, std::int16_t speed, Simulation& out) {
    sim::Planner planner(maze);
    planner.start_run(empty_maze);
    // Cleared in place, so that the lists keep their room from maze to maze.
    for (PhaseTrace* phase : {&out.explore, &out.optimum_phase, &out.return_phase, &out.fast_run}) {
        phase->cells.clear();
        phase->ms = 0;
    }
    out.optimum.clear();
    out.solved = false;
    out.goal = out.optimum_end = 0;
    out.blocked_steps = 0;
    out.optimum_cost = -1;
    out.shortest_cost = find_shortest_route(maze).cost;

    const auto goal =
        static_cast<Cell>(run_phase(sim::explore(planner, speed), out.explore, START_CELL));
    out.explored = 0;
    for (std::uint8_t v : planner.visited) out.explored += v;
    out.solved = goal != sim::RUN_ABORTED;
    if (!out.solved) return;
    out.goal = goal;

    sim::FoundPath found;
    out.optimum_end = static_cast<Cell>(
        run_phase(sim::find_optimum_path(planner, goal, speed, &found), out.optimum_phase, goal));
    for (std::int16_t k = found.n; k >= 0; --k) out.optimum.push_back(found.cells[k]);
    out.optimum_cost =
        route_cost(std::vector<Cell>(out.optimum.begin(), out.optimum.end()), Heading::north);

    run_phase(sim::return_to_start(planner, out.optimum_end, speed), out.return_phase,
              out.optimum_end);

    // The cells of the first leg only; the time of both.
    sim::FastRunTally tally;
    sim::Steps steps = sim::fast_run(planner, speed, 1, &tally);
    out.fast_run.cells.push_back(START_CELL);
    while (steps.next()) {
        const sim::Step& step = steps.step();
        out.fast_run.ms += step.delay_ms;
        if (step.kind == sim::StepKind::move && tally.legs == 0)
            out.fast_run.cells.push_back(step.move.to);
    }
    out.blocked_steps = tally.blocked_steps;
}

bool optimum_is_shortest(const Simulation& sim) {
    return sim.solved && sim.optimum_cost >= 0 && sim.optimum_cost == sim.shortest_cost;
}
