// The clock's motions, legs and runs.
#include "sim/run_clock.h"

#include <cstdlib>

namespace sim {
namespace {

// A leg this long has its early part settled, so that each motion costs the same however
// long the mouse runs without stopping.
constexpr std::size_t LONG_LEG_TURNS = 32;

} // namespace

RunClock::RunClock(const MouseProfile& profile, const Maze& maze)
    : profile_(profile),
      lengths_(half_step_lengths(cell_length_mm(profile, maze.width(), maze.height()))),
      grid_(maze.grid()), goal_(maze.goal()), been_(maze.size(), 0) {
    // The mouse already stands there, so driving back into the start cell does not by itself make
    // a straight a search straight.
    been_[START_CELL] = 1;
}

// Folds leg_, braked to rest, and then the pending turns as one spin into settled_ms_.
// elapsed_ms() forms the same sum without clearing anything, so the two must stay in step.
void RunClock::settle_at_rest() {
    settled_ms_ += leg_ms(leg_, profile_, lengths_, LegEnd::rest);
    if (pending_turns_ > 0) settled_ms_ += spin_ms(profile_, pending_sweep_);
    // A new leg, its lists keeping their room.
    leg_.entry_speed = 0;
    leg_.after_turn = false;
    leg_.straights.clear();
    leg_.turns.clear();
    pending_turns_ = pending_net_ = pending_sweep_ = 0;
}

// The mouse does not stop here: what split_leg() leaves unsettled stays in leg_ and is timed with
// the motions that follow.
void RunClock::settle_early_part() {
    LegSplit split = split_leg(leg_, profile_, lengths_);
    settled_ms_ += split.settled_ms;
    leg_ = std::move(split.rest);
}

// forward() calls this before it counts the half-step that crosses the goal cell, so the run's
// time leaves that one out. leg_ is only read, and the mouse drives on in the same leg.
void RunClock::enter_goal() {
    TimedRun run;
    run.time_ms = settled_ms_ + leg_ms(leg_, profile_, lengths_, LegEnd::goal) - run_start_ms_;
    run.search_before_ms = run_start_ms_;
    run.resets_before = resets_;
    run.attempt = ++attempts_;
    runs_.push_back(run);
    in_run_ = false;
}

void RunClock::forward(int half_steps) {
    if (half_steps <= 0) return;
    if (cell_of(pose_.sx, pose_.sy) == GridCell{0, 0}) {
        // A run begins at rest in the start cell; one that did not reach the goal is dropped.
        settle_at_rest();
        in_run_ = true;
        run_start_ms_ = settled_ms_;
    } else if (pending_turns_ > 0) {
        const int size = std::abs(pending_net_);
        // One command of 1 or 2 eighths after a straight joins the leg: turn(2) appends 2. turn(1)
        // twice also nets 2, but as two commands it stops the mouse and spins it.
        if (pending_turns_ == 1 && (size == 1 || size == 2) && !leg_.straights.empty()) {
            leg_.turns.push_back(pending_net_);
            leg_.straights.push_back({});
            pending_turns_ = pending_net_ = pending_sweep_ = 0;
            if (leg_.turns.size() > LONG_LEG_TURNS) settle_early_part();
        } else {
            settle_at_rest();
        }
    }
    if (leg_.straights.empty()) leg_.straights.push_back({});
    // Bound only now, because the push_back calls and settle_early_part() above can move the
    // straights and would leave an earlier reference dangling.
    Straight& straight = leg_.straights.back();
    straight.diagonal = diagonal_heading(pose_.heading);
    for (int i = 0; i < half_steps; ++i) {
        const GridCell cell = crossed_cell(pose_.sx, pose_.sy, pose_.heading);
        if (grid_.contains(cell.x, cell.y)) {
            const Cell number = grid_.cell_at(cell.x, cell.y);
            if (!been_[number]) straight.search = true;
            been_[number] = 1;
            if (in_run_ && goal_.contains(number)) enter_goal();
        }
        ++straight.half_steps;
        pose_.sx += HALF_STEP_X[pose_.heading];
        pose_.sy += HALF_STEP_Y[pose_.heading];
    }
}

void RunClock::turn(int eighths) {
    // A zero turn must not count as a command, or the next forward() would stop the mouse for it;
    // clock_move() passes 0 when the way is straight on.
    if (eighths == 0) return;
    ++pending_turns_;
    pending_net_ += eighths;
    pending_sweep_ += std::abs(eighths);
    pose_.heading = turned_by(pose_.heading, eighths);
}

void RunClock::apply(const MouseMotion& motion) {
    if (motion.kind == MouseMotion::Kind::forward)
        forward(motion.amount);
    else
        turn(motion.amount);
}

void RunClock::stop() {
    settle_at_rest();
}

// been_ and settled_ms_ are kept: cells seen stay known, and the clock runs on across resets.
void RunClock::reset() {
    if (in_run_) ++attempts_;
    in_run_ = false;
    settle_at_rest();
    ++resets_;
    pose_ = HalfStepPose{};
}

double RunClock::elapsed_ms() const {
    double ms = settled_ms_ + leg_ms(leg_, profile_, lengths_, LegEnd::rest);
    if (pending_turns_ > 0) ms += spin_ms(profile_, pending_sweep_);
    return ms;
}

void clock_move(RunClock& clock, const Move& move) {
    const int side = heading_index(move.side);
    if (side < 0) return;
    // The shorter way round, in -3..4: side 3 from heading 0 gives 6, which becomes -2, a quarter
    // turn to the left.
    int eighths = (2 * side - clock.pose().heading + 8) % 8;
    if (eighths > 4) eighths -= 8;
    clock.turn(eighths);
    clock.forward(2);
}

std::optional<double> known_route_ms(const MouseProfile& profile, const Maze& maze,
                                     const std::vector<Cell>& cells) {
    RunClock clock(profile, maze);
    const auto walk = [&] {
        for (std::size_t i = 1; i < cells.size(); ++i) {
            Move move;
            move.from = cells[i - 1];
            move.to = cells[i];
            move.side = maze.grid().heading_of_move(move.from, move.to);
            clock_move(clock, move);
        }
    };
    walk(); // every cell of it seen
    clock.reset();
    // The first walk may have recorded runs of its own, so the second walk's first run is the one
    // at this index.
    const std::size_t before = clock.runs().size();
    walk();
    if (clock.runs().size() == before) return std::nullopt;
    return clock.runs()[before].time_ms;
}

} // namespace sim
