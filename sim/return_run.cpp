// The return to the start, planned pass by pass as the exploration plans.
#include "sim/phases.h"

namespace sim {

Steps<ReturnOutcome> return_to_start(Planner& planner, Cell cell, std::int16_t speed) {
    Cell c = cell;
    Heading heading = planner.entry_heading[cell];
    Route path{};
    // The start cell is always reachable, over the cells the mouse has walked.
    for (;;) {
        planner.fill_costs(c, heading);
        Steps<std::int16_t> pass = follow_route(planner, path, START_CELL, c, speed);
        while (pass.next()) co_yield pass.step();
        const std::int16_t i = pass.result();
        if (i == 0) co_return ReturnOutcome{PhaseEnd::arrived};
        c = path[i];
        heading = planner.entry_heading[c];
    }
}

} // namespace sim
