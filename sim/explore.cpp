// The exploration, and the route following that the later phases share.
#include "sim/phases.h"

namespace sim {

Steps<std::int16_t> walk_route(Planner& planner, const Route& path, std::int16_t i,
                               std::int16_t speed) {
    while (i > 0) {
        const Cell from = path[i], to = path[i - 1];
        co_yield Step::leave(from);
        if (!planner.step_open(from, to)) break;
        co_yield Step::moving(make_move(planner.grid(), from, to, planner.entry_heading[from],
                                        planner.entry_heading[to], speed));
        planner.sense_cell(to);
        --i;
    }
    co_return i;
}

Steps<std::int16_t> follow_route(Planner& planner, Route& path, Cell far_cell, Cell near_cell,
                                 std::int16_t speed) {
    const std::int16_t n = planner.trace_route(path, near_cell, far_cell);
    co_yield Step::lines(path, n);
    // Keys count once per pass, before the walk; the lines stay after Esc.
    co_yield Step(StepKind::poll);
    Steps<std::int16_t> walk = walk_route(planner, path, n, speed);
    while (walk.next()) co_yield walk.step();
    const std::int16_t i = walk.result();
    co_yield Step::lines(path, n);
    co_return i;
}

Steps<ExploreOutcome> explore(Planner& planner, std::int16_t speed) {
    Cell cell = START_CELL;
    Heading heading = Heading::north;
    planner.entry_heading[START_CELL] = Heading::north;
    planner.sense_cell(START_CELL);
    Route path{};
    for (;;) {
        planner.fill_costs(cell, heading);
        if (!planner.goal_reachable()) {
            co_yield Step(StepKind::impossible);
            co_return ExploreOutcome{PhaseEnd::impossible};
        }
        const Cell goal = planner.pick_goal();
        Steps<std::int16_t> pass = follow_route(planner, path, goal, cell, speed);
        while (pass.next()) co_yield pass.step();
        const std::int16_t i = pass.result();
        if (i == 0) co_return ExploreOutcome{PhaseEnd::arrived, goal};
        // A wall learnt on the way closes the next step: plan again from here.
        cell = path[i];
        heading = planner.entry_heading[cell];
    }
}

} // namespace sim
