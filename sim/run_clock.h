// The contest clock: a mouse's motions timed by its profile, and its runs from the start cell
// to the goal region. It takes the motions of the community's protocol (half-steps forward,
// turns on the spot by 45 and 90 degrees) from a hosted mouse, or the cell moves of the
// program's own mouse, and keeps its own half-step pose; it trusts the walls to the caller.
//
// A straight (forward half-steps with no turn between) that crosses a cell the mouse has not
// been in is a search straight, at most at the search speed; a straight through known cells
// only runs fast, as a trapezoid of speed. One turn command between two straights is a smooth
// turn: a search turn when a 90-degree turn touches a search straight, else a turn of the
// profile's table (45 degrees into or out of a diagonal, 90, 90 between diagonals; 90 and 45
// the same way with one half-step between are one 135-degree turn, two 90s the same way with a
// cell between one 180-degree turn). Each smooth turn takes the half-step before it and the
// one after it, and links its straights at its speed. Two or more turn commands in a row, a
// turn of more than 90 degrees, or a turn while the mouse stands still (before its first
// move, after a reset) are a turn in place: the mouse stops before it and starts from rest
// after it. A run begins at rest with a move out of the start cell and ends as a half-step
// enters a goal cell: the mouse accelerates into the goal without braking.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "maze/maze.h"
#include "sim/contest_rules.h"
#include "sim/half_steps.h"
#include "sim/leg_timing.h"
#include "sim/mouse_profile.h"
#include "sim/move.h"

namespace sim {

// A motion as the protocol's commands make it: half-steps forward along the heading, or a
// turn on the spot in eighths of a turn, negative to the left.
struct MouseMotion {
    enum class Kind : std::uint8_t { forward, turn };
    Kind kind = Kind::forward;
    int amount = 0;
    bool operator==(const MouseMotion&) const = default;
};

class RunClock {
  public:
    // The maze's size and goal region (its walls are not read). The cell size is the
    // profile's, or the maze size's (cell_length_mm).
    RunClock(const MouseProfile& profile, const Maze& maze);

    // Half-steps driven along the heading (a move cut short by a wall: those it made).
    void forward(int half_steps);
    // One turn command on the spot: 1 or 2 eighths either way; more is a turn in place.
    void turn(int eighths);
    void apply(const MouseMotion& motion);
    // The mouse comes to rest where it is (after running into a wall).
    void stop();
    // The mouse is taken back to the start cell by hand, facing north; a run going on ends
    // there as an attempt that did not reach the goal.
    void reset();

    // The maze clock: the time of every motion so far, the mouse coming to rest after the last.
    double elapsed_ms() const;
    bool in_run() const { return in_run_; }
    // The run going on, up to now as elapsed_ms() counts it; 0 when none.
    double run_elapsed_ms() const { return in_run_ ? elapsed_ms() - run_start_ms_ : 0; }
    // The runs that reached the goal, in order.
    const std::vector<TimedRun>& runs() const { return runs_; }
    int resets() const { return resets_; }
    const HalfStepPose& pose() const { return pose_; }

  private:
    void settle_at_rest();
    void settle_early_part();
    void enter_goal();

    MouseProfile profile_;
    HalfStepLengths lengths_;
    Grid grid_;
    GoalRegion goal_;
    std::vector<std::uint8_t> been_;
    HalfStepPose pose_;

    Leg leg_;
    int pending_turns_ = 0; // turn commands since the last half-step
    int pending_net_ = 0;   // their sum
    int pending_sweep_ = 0; // the sum of their sizes
    double settled_ms_ = 0; // the clock up to the start of leg_ and the pending turns

    bool in_run_ = false;
    double run_start_ms_ = 0;
    int resets_ = 0;
    int attempts_ = 0;
    std::vector<TimedRun> runs_;
};

// The program's own mouse: the turn from the clock's heading to the move's side, then the
// cell's two half-steps.
void clock_move(RunClock& clock, const Move& move);

// A route of neighbouring cells from the start cell, walked as the program's mouse walks it
// (facing north at the start) a second time, every cell of it known: the time of its run
// into the goal region; none when it never enters it.
std::optional<double> known_route_ms(const MouseProfile& profile, const Maze& maze,
                                     const std::vector<Cell>& cells);

} // namespace sim
