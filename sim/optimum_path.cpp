// The optimum path: the best route from the start over what the mouse knows, checked until
// every wall it crosses has been seen from one of its cells.
#include "sim/explore.h"
#include "sim/phases.h"

namespace {

constexpr std::int32_t CANDIDATE_SHOW_MS = 750;

} // namespace

std::uint8_t find_optimum_path(std::uint8_t cell, found_path* found) {
    const settled_delays settle;
    const route_pictures lines = load_route_pictures();
    std::uint8_t a = cell;
    std::uint8_t heading = entry_heading[a];
    route candidate{}, probe{};
    for (;;) {
        // A new candidate, planned from the start cell facing north.
        fill_costs(START_CELL, HEADING_NORTH);
        const std::uint8_t goal = pick_goal();
        const std::int16_t n = trace_route(candidate, START_CELL, goal);
        if (found) {
            found->cells = candidate;
            found->n = n;
        }
        std::int16_t k = 0;
        do {
            draw_route_marks(candidate, n, lines.hline, lines.vline);
            paced_delay(CANDIDATE_SHOW_MS);
            if (poll_run_keys()) return 0;
            draw_route_marks(candidate, n, lines.hline, lines.vline);
            // The fill from the start may have rewritten the mouse's own cell.
            entry_heading[a] = heading;
            fill_costs(a, heading);
            const std::uint8_t probe_cell = choose_probe_cell(candidate, n);
            if (probe_cell == 0) return a;
            const std::int16_t m = trace_route(probe, a, probe_cell);
            draw_route_marks(probe, m, lines.hline, lines.vline);
            k = walk_route(probe, m);
            draw_route_marks(probe, m, lines.hline, lines.vline);
            a = probe[k];
            heading = entry_heading[a];
            // Stopped short by a wall learnt on the way: check the same candidate again.
        } while (k > 0);
    }
}
