// The return to the start, planned pass by pass as the exploration plans.
#include "sim/explore.h"
#include "sim/phases.h"

std::uint8_t return_to_start(std::uint8_t cell) {
    const settled_delays settle;
    const route_pictures lines = load_route_pictures();
    std::uint8_t c = cell;
    std::uint8_t heading = entry_heading[cell];
    route path{};
    // The start cell is always reachable, over the cells the mouse has walked.
    for (;;) {
        fill_costs(c, heading);
        std::int16_t i = trace_marked_route(path, START_CELL, c, lines);
        if (poll_run_keys()) return 0;
        i = walk_route(path, i);
        erase_marked_route(START_CELL, c, lines);
        if (i == 0) return 0xFF;
        c = path[i];
        heading = entry_heading[c];
    }
}
