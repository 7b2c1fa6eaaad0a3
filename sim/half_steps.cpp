// Which half-steps the walls leave open.
#include "sim/half_steps.h"

namespace sim {
namespace {

constexpr std::array<std::uint8_t, 8> SIDE_WALL = {WALL_NORTH, 0, WALL_EAST, 0,
                                                   WALL_SOUTH, 0, WALL_WEST, 0};

// A wall bit of the cell; a cell beyond the maze has none.
bool wall(const Maze& maze, int x, int y, std::uint8_t side) {
    return maze.grid().contains(x, y) && (maze[maze.grid().cell_at(x, y)] & side) != 0;
}

bool blocked(const Maze& maze, int sx, int sy, int heading) {
    const bool odd_x = sx % 2 != 0, odd_y = sy % 2 != 0;
    const bool north = HALF_STEP_Y[heading] > 0, east = HALF_STEP_X[heading] > 0;
    if (odd_x && odd_y) // a cell centre
        return diagonal_heading(heading) || wall(maze, sx / 2, sy / 2, SIDE_WALL[heading]);
    if (!odd_x && odd_y) { // on a west/east side: a diagonal runs along the next cell's side
        if (!diagonal_heading(heading)) return HALF_STEP_X[heading] == 0;
        return wall(maze, east ? sx / 2 : sx / 2 - 1, sy / 2, north ? WALL_NORTH : WALL_SOUTH);
    }
    if (odd_x && !odd_y) { // on a south/north side
        if (!diagonal_heading(heading)) return HALF_STEP_Y[heading] == 0;
        return wall(maze, sx / 2, north ? sy / 2 : sy / 2 - 1, east ? WALL_EAST : WALL_WEST);
    }
    return true; // a corner post
}

} // namespace

bool half_step_open(const Maze& maze, int sx, int sy, int heading) {
    if (blocked(maze, sx, sy, heading)) return false;
    const int nx = sx + HALF_STEP_X[heading], ny = sy + HALF_STEP_Y[heading];
    return nx > 0 && nx < 2 * maze.width() && ny > 0 && ny < 2 * maze.height();
}

} // namespace sim
