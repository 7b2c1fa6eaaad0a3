// Half-step positions of a mouse that runs diagonals: cell centres and the midpoints of cell
// sides, eight headings in 45-degree steps, which headings the walls block where, and the cell
// whose inside a half-step crosses.
#pragma once
#include <array>

#include "maze/direction.h"
#include "maze/maze.h"

namespace sim {

// Headings are a Direction's eighths as whole numbers (0 north, 1 north-east, ... 7
// north-west), which index the search's tables; the steps along each come from Direction.
constexpr std::array<int, 8> HALF_STEP_X = [] {
    std::array<int, 8> steps{};
    for (int k = 0; k < 8; ++k) steps[k] = step_x(direction_of_eighths(k));
    return steps;
}();
constexpr std::array<int, 8> HALF_STEP_Y = [] {
    std::array<int, 8> steps{};
    for (int k = 0; k < 8; ++k) steps[k] = step_y(direction_of_eighths(k));
    return steps;
}();

constexpr int turned_by(int heading, int turns) {
    return eighths(turned(direction_of_eighths(heading), turns));
}
constexpr bool diagonal_heading(int heading) {
    return is_diagonal(direction_of_eighths(heading));
}

// In half-steps: the centre of cell (x, y) is (2x + 1, 2y + 1). The start: the south-west
// cell's centre, facing north.
struct HalfStepPose {
    int sx = 1;
    int sy = 1;
    int heading = 0;
    bool operator==(const HalfStepPose&) const = default;
};

struct GridCell {
    int x = 0;
    int y = 0;
    bool operator==(const GridCell&) const = default;
};

// The cell a position is in: (sx div 2, sy div 2).
constexpr GridCell cell_of(int sx, int sy) {
    return {sx / 2, sy / 2};
}

// The cell whose inside a half-step from the position along the heading crosses.
constexpr GridCell crossed_cell(int sx, int sy, int heading) {
    return {(2 * sx + HALF_STEP_X[heading]) / 4, (2 * sy + HALF_STEP_Y[heading]) / 4};
}

// Whether a half-step along the heading can be driven from the position: at a centre the
// four sides lead out where the cell has no wall; on a side midpoint the two ways across the
// side lead on, and each diagonal unless the side of the next cell it runs along is walled.
// It never reaches the maze's outer boundary.
bool half_step_open(const Maze& maze, int sx, int sy, int heading);

} // namespace sim
