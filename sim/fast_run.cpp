// The fast run: the optimum path from the start to the goal and back, again and again, a
// little faster, with the keys polled before every step.
#include "sim/phases.h"

namespace sim {

namespace {

// The cells of the current leg as the mouse walked them, from the leg's first cell, with any
// loop cut out when the mouse comes back to a cell of the trail: a route for the way back.
class LegTrail {
  public:
    void start(Cell cell) {
        position_.fill(-1);
        length_ = 0;
        enter(cell);
    }
    void enter(Cell cell) {
        if (position_[cell] >= 0) {
            for (std::int16_t i = position_[cell] + 1; i < length_; ++i) position_[cells_[i]] = -1;
            length_ = static_cast<std::int16_t>(position_[cell] + 1);
            return;
        }
        position_[cell] = length_;
        cells_[length_++] = cell;
    }
    // The trail as a route to walk back: index 0 the leg's first cell, n its last.
    std::int16_t as_route(Route& path) const {
        for (std::int16_t i = 0; i < length_; ++i) path[i] = cells_[i];
        return static_cast<std::int16_t>(length_ - 1);
    }

  private:
    Route cells_{};
    std::array<std::int16_t, MAZE_CELLS_MAX> position_{};
    std::int16_t length_ = 0;
};

} // namespace

Steps<FastRunOutcome> fast_run(Planner& planner, std::int16_t speed, int trips,
                               FastRunTally* tally) {
    FastRunTally own;
    FastRunTally& count = tally ? *tally : own;
    count = {};
    // The mouse keeps the heading it came back with: entry_heading[0] is the one it shows.
    const auto run_speed = static_cast<std::int16_t>(speed + FAST_RUN_EXTRA_SPEED);

    Route path{}, reversed{};
    planner.fill_costs(START_CELL, Heading::north);
    const Cell goal = planner.pick_goal();
    std::int16_t n = planner.trace_route(path, START_CELL, goal);
    // The route whose lines are on the screen, so that exactly those can be taken away.
    Route shown = path;
    std::int16_t shown_n = n;
    co_yield Step::lines(shown, shown_n);

    LegTrail trail;
    trail.start(path[n]);
    bool replanned = false;
    std::int16_t k = n;
    while (k > 0) {
        co_yield Step(StepKind::poll);
        const Cell from = path[k], to = path[k - 1];
        co_yield Step::leave(from);
        if (!planner.step_open(from, to)) {
            // The route crosses a wall learnt on the way: plan the rest of the leg again
            // from here, to the same end, as the exploration would.
            ++count.blocked_steps;
            const Cell end = path[0];
            planner.fill_costs(from, planner.entry_heading[from]);
            if (planner.cost[end] == UNREACHED) co_return FastRunOutcome{PhaseEnd::impossible};
            n = planner.trace_route(path, from, end);
            k = n;
            co_yield Step::lines(shown, shown_n);
            shown = path;
            shown_n = n;
            co_yield Step::lines(shown, shown_n);
            replanned = true;
            continue;
        }
        co_yield Step::moving(make_move(planner.grid(), from, to, planner.entry_heading[from],
                                        planner.entry_heading[to], run_speed));
        planner.sense_cell(to);
        trail.enter(to);
        --k;
        if (k > 0) continue;

        // The end of a leg: the same cells the other way, the first move a half turn.
        ++count.legs;
        if (replanned) {
            n = trail.as_route(path);
            co_yield Step::lines(shown, shown_n);
            shown = path;
            shown_n = n;
            co_yield Step::lines(shown, shown_n);
            replanned = false;
        } else {
            for (std::int16_t j = 0; j <= n; ++j) reversed[j] = path[n - j];
            path = reversed;
        }
        planner.set_route_headings(path, n);
        k = n;
        trail.start(path[n]);
        if (trips >= 0 && count.legs >= 2 * trips) break;
    }
    co_return FastRunOutcome{PhaseEnd::arrived};
}

} // namespace sim
