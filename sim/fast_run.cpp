// The fast run: the optimum path from the start to the goal and back, again and again, a
// little faster, with the keys polled before every step.
#include "sim/explore.h"
#include "sim/phases.h"

fast_run_tally fast_run_count;

namespace {

constexpr std::int16_t FAST_RUN_EXTRA_SPEED = 3;

// The cells of the current leg as the mouse walked them, from the leg's first cell, with any
// loop cut out when the mouse comes back to a cell of the trail: a route for the way back.
class leg_trail {
  public:
    void start(std::uint8_t cell) {
        position_.fill(-1);
        length_ = 0;
        enter(cell);
    }
    void enter(std::uint8_t cell) {
        if (position_[cell] >= 0) {
            for (std::int16_t i = position_[cell] + 1; i < length_; ++i) position_[cells_[i]] = -1;
            length_ = static_cast<std::int16_t>(position_[cell] + 1);
            return;
        }
        position_[cell] = length_;
        cells_[length_++] = cell;
    }
    // The trail as a route to walk back: index 0 the leg's first cell, n its last.
    std::int16_t as_route(route& path) const {
        for (std::int16_t i = 0; i < length_; ++i) path[i] = cells_[i];
        return static_cast<std::int16_t>(length_ - 1);
    }

  private:
    route cells_{};
    std::array<std::int16_t, 256> position_{};
    std::int16_t length_ = 0;
};

// The route whose lines are on the screen, so that exactly those can be taken away.
struct shown_route {
    route cells{};
    std::int16_t n = 0;
};

void show(shown_route& shown, const route& path, std::int16_t n, const route_pictures& lines) {
    draw_route_marks(shown.cells, shown.n, lines.hline, lines.vline);
    shown.cells = path;
    shown.n = n;
    draw_route_marks(shown.cells, shown.n, lines.hline, lines.vline);
}

} // namespace

void fast_run(int trips) {
    const settled_delays settle;
    const route_pictures lines = load_route_pictures();
    // The mouse keeps the heading it came back with: entry_heading[0] is the picture shown.
    const std::int16_t kept_speed = mouse_speed;
    mouse_speed = static_cast<std::int16_t>(kept_speed + FAST_RUN_EXTRA_SPEED);
    fast_run_count = {};

    route path{}, reversed{};
    fill_costs(START_CELL, HEADING_NORTH);
    const std::uint8_t goal = pick_goal();
    std::int16_t n = trace_route(path, START_CELL, goal);
    shown_route shown;
    shown.cells = path;
    shown.n = n;
    draw_route_marks(shown.cells, shown.n, lines.hline, lines.vline);

    leg_trail trail;
    trail.start(path[n]);
    bool replanned = false;
    std::int16_t k = n;
    while (k > 0 && !poll_run_keys()) {
        mark_visited_cell(path[k]);
        if (move_mouse(path[k], path[k - 1]) == 0) {
            // The route crosses a wall learnt on the way: plan the rest of the leg again
            // from here, to the same end, as the exploration would.
            ++fast_run_count.blocked_steps;
            const std::uint8_t cell = path[k], end = path[0];
            fill_costs(cell, entry_heading[cell]);
            if (cost[end] == UNREACHED) break;
            n = trace_route(path, cell, end);
            k = n;
            show(shown, path, n, lines);
            replanned = true;
            continue;
        }
        sense_cell(path[k - 1]);
        trail.enter(path[k - 1]);
        --k;
        if (k > 0) continue;

        // The end of a leg: the same cells the other way, the first move a half turn.
        ++fast_run_count.legs;
        if (replanned) {
            n = trail.as_route(path);
            show(shown, path, n, lines);
            replanned = false;
        } else {
            for (std::int16_t j = 0; j <= n; ++j) reversed[j] = path[n - j];
            path = reversed;
        }
        set_route_headings(path, n);
        k = n;
        trail.start(path[n]);
        if (trips >= 0 && fast_run_count.legs >= 2 * trips) break;
    }
    mouse_speed = kept_speed;
}
