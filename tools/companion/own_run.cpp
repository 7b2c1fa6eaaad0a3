// Runs the phases of the model on its own: the same decisions and the same delays as on the
// screen, with no key ever pressed.
#include "tools/companion/own_run.h"

#include <limits>
#include <string>

#include "hosted/mms_session.h"
#include "maze/shortest_route.h"
#include "sim/run.h"

namespace {

// The mouse's moves sent to a session of the protocol, as the lines a hosted mouse would send.
class ProtocolMoves {
  public:
    explicit ProtocolMoves(const Maze& maze)
        : session_(maze, std::numeric_limits<std::int64_t>::max()) {}

    void move(Heading side) {
        const int turn = (eighths(direction_of(side)) - eighths(session_.pose().heading) + 8) % 8;
        if (turn == 6) send("turnLeft");
        if (turn == 2 || turn == 4) send("turnRight");
        if (turn == 4) send("turnRight");
        send("moveForward");
    }
    const hosted::Session& session() const { return session_; }

  private:
    void send(std::string_view line) {
        replies_.clear();
        session_.handle(line, replies_);
    }

    hosted::Session session_;
    std::string replies_;
};

PhaseTrace& trace_of(Simulation& out, sim::Phase phase) {
    switch (phase) {
    case sim::Phase::exploration:
        return out.explore;
    case sim::Phase::optimum_path:
        return out.optimum_phase;
    case sim::Phase::return_to_start:
        return out.return_phase;
    case sim::Phase::fast_run:
        break;
    }
    return out.fast_run;
}

} // namespace

void simulate(const Maze& maze, const Maze& empty_maze, std::int16_t speed, sim::RunClock& clock,
              Simulation& out) {
    sim::Planner planner(maze);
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

    // One fast run there and back; its trace keeps the cells of the first leg only, and the
    // time of both. The keys are never pressed, so no poll stops the run.
    sim::Run run(planner, empty_maze, speed, 1);
    ProtocolMoves protocol(maze);
    const sim::RunOutcome& outcome = run.outcome();
    PhaseTrace* phase = &out.explore;
    while (run.next()) {
        const sim::Step& step = run.step();
        if (step.kind == sim::StepKind::enter_phase) {
            if (step.phase == sim::Phase::optimum_path) out.explored = planner.visited_cells();
            phase = &trace_of(out, step.phase);
            phase->cells.push_back(step.cell);
            continue;
        }
        phase->ms += step.delay_ms;
        if (step.kind != sim::StepKind::move) continue;
        protocol.move(step.move.side);
        sim::clock_move(clock, step.move);
        if (phase != &out.fast_run || outcome.tally.legs == 0) phase->cells.push_back(step.move.to);
    }
    out.protocol = protocol_figures_of(protocol.session());

    out.solved = outcome.explored->end == sim::PhaseEnd::arrived;
    if (!out.solved) {
        out.explored = planner.visited_cells();
        return;
    }
    out.goal = outcome.explored->goal;
    out.optimum_end = outcome.optimum->cell;
    for (std::int16_t k = outcome.path.n; k >= 0; --k) out.optimum.push_back(outcome.path.cells[k]);
    out.optimum_cost = route_cost(out.optimum, Heading::north, maze.grid());
    out.blocked_steps = outcome.tally.blocked_steps;
}

bool optimum_is_shortest(const Simulation& sim) {
    return sim.solved && sim.optimum_cost >= 0 && sim.optimum_cost == sim.shortest_cost;
}
