// The half-step geometry of hosted mice: positions on cell centres and on the midpoints of
// cell sides, eight headings in 45-degree steps, which headings are blocked where, and moves.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "maze/direction.h"
#include "maze/maze.h"

namespace hosted {

// In half-steps: the centre of cell (x, y) is (2x + 1, 2y + 1). The heading is one of the
// eight directions of maze/direction.h; a half-step along it moves step_x and step_y.
struct Pose {
    int sx = 1;
    int sy = 1;
    Direction heading = Direction::north;
    bool operator==(const Pose&) const = default;
};

// The cell a position is in: (sx div 2, sy div 2) as a cell number of the grid.
constexpr Cell cell_of(const Grid& grid, int sx, int sy) {
    return grid.cell_at(sx / 2, sy / 2);
}
constexpr Cell cell_of(const Grid& grid, const Pose& pose) {
    return cell_of(grid, pose.sx, pose.sy);
}

// A set of cells of a maze, by cell number.
using CellSet = std::bitset<MAZE_CELLS_MAX>;

// A side of cell (x, y): WALL_NORTH, WALL_EAST, WALL_SOUTH or WALL_WEST.
struct WallSide {
    int x = 0, y = 0;
    std::uint8_t side = 0;
};

// The way along the heading from a position: closed whatever the walls (along a cell side,
// diagonally out of a cell centre, at a post), or through one side of a cell, open unless
// that side has a wall (none: always open).
struct Way {
    bool closed = false;
    WallSide wall; // side 0: no wall can stand in the way
};
Way way_from(int sx, int sy, Direction heading);

// Whether the heading is blocked where the mouse stands, by the walls of the maze.
bool heading_blocked(const Maze& walls, int sx, int sy, Direction heading);

// Whether one half-step along the heading can be driven: not blocked, and it stays off the
// maze's outer boundary (which a closed boundary never lets a mouse reach anyway).
bool step_open(const Maze& walls, int sx, int sy, Direction heading);

// The wall the mouse faces, when a wall is what blocks its way: the one a crash ran into.
std::optional<WallSide> wall_ahead(const Maze& walls, const Pose& pose);

// The wall queries: blocked at the position or at any of the next n - 1 half-step positions
// along the heading (n below 1 looks at the position only).
bool wall_within(const Maze& walls, const Pose& pose, Direction heading, std::int64_t n);

// The cell whose inside a half-step from the position along the heading crosses.
Cell step_cell(const Grid& grid, int sx, int sy, Direction heading);

// A move of half_steps along the mouse's heading, driven while the next half-step is open.
struct Drive {
    int driven = 0;       // half-steps made
    bool crashed = false; // stopped short of what was asked, or blocked at once
};
// Each cell a half-step crosses is marked in passed when given.
Drive drive(const Maze& walls, Pose& pose, std::int64_t half_steps, CellSet* passed = nullptr);

} // namespace hosted
