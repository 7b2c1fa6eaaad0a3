// The optimum path: the best route from the start over what the mouse knows, checked until
// every wall it crosses has been seen from one of its cells.
#include "sim/phases.h"

namespace sim {

Steps<OptimumOutcome> find_optimum_path(Planner& planner, Cell cell, std::int16_t speed,
                                        FoundPath* found) {
    Cell a = cell;
    Heading heading = planner.entry_heading[a];
    Route candidate{}, probe{};
    for (;;) {
        // A new candidate, planned from the start cell facing north.
        planner.fill_costs(START_CELL, Heading::north);
        const Cell goal = planner.pick_goal();
        const std::int16_t n = planner.trace_route(candidate, START_CELL, goal);
        if (found) {
            found->cells = candidate;
            found->n = n;
        }
        std::int16_t k = 0;
        do {
            co_yield Step::lines(candidate, n);
            co_yield Step::waiting(CANDIDATE_SHOW_MS);
            co_yield Step(StepKind::poll);
            co_yield Step::lines(candidate, n);
            // The fill from the start may have rewritten the mouse's own cell.
            planner.entry_heading[a] = heading;
            planner.fill_costs(a, heading);
            const std::optional<Cell> probe_cell = planner.choose_probe_cell(candidate, n);
            if (!probe_cell) co_return OptimumOutcome{PhaseEnd::arrived, a};
            const std::int16_t m = planner.trace_route(probe, a, *probe_cell);
            co_yield Step::lines(probe, m);
            Steps<std::int16_t> walk = walk_route(planner, probe, m, speed);
            while (walk.next()) co_yield walk.step();
            k = walk.result();
            co_yield Step::lines(probe, m);
            a = probe[k];
            heading = planner.entry_heading[a];
            // Stopped short by a wall learnt on the way: check the same candidate again.
        } while (k > 0);
    }
}

} // namespace sim
