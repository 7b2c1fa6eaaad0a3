// The fastest run a maze allows a mouse with a profile: the least time from the start cell,
// at rest, to the moment a half-step enters the goal region, over every
// route of fast straights, diagonals and the smooth turns of the profile's table, as the
// clock (sim/run_clock.h) times it with every cell known; no time at all when the start cell
// is a goal cell. A shortest-time search over half-step positions, headings and the turn the
// mouse comes out of.
#pragma once
#include <string>
#include <vector>

#include "maze/maze.h"
#include "sim/mouse_profile.h"
#include "sim/run_clock.h"

namespace sim {

// A piece of the route: a straight of half-steps driven (the turns' own half-steps before
// and after included), or a smooth turn (with the half-steps between the two parts of a
// 135 or 180-degree turn).
struct RoutePiece {
    enum class Kind : std::uint8_t { straight, turn };
    Kind kind = Kind::straight;
    int half_steps = 0;    // straight
    bool diagonal = false; // straight: along a diagonal; turn: from one
    SmoothTurn turn = SmoothTurn::turn90;
    int side = 1; // turn: 1 to the right, -1 to the left
    bool operator==(const RoutePiece&) const = default;
};

struct FastestRun {
    bool found = false; // false: no goal cell can be reached
    double time_ms = 0;
    // The way the mouse faces at the start, in eighths of a turn clockwise from north: where
    // the start cell is open only to the north, 0. A turn before the run takes none of its time.
    int start_heading = 0;
    std::vector<RoutePiece> route;
    std::vector<MouseMotion> motions; // the same route as protocol motions, for the clock
};

FastestRun find_fastest_run(const Maze& maze, const MouseProfile& profile);

// The route in short: `S5 R90 S3 R135 D4 L45 S2`: S a straight and D a diagonal of that many
// half-steps, R and L a smooth turn right or left by its angle, `R90d` a 90-degree turn
// between diagonals.
std::string format_route(const std::vector<RoutePiece>& route);

} // namespace sim
