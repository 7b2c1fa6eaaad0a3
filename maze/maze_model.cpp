// The maze value, the wall operations and the repair. Every interior wall lives in the bytes
// of both cells it separates; the operations here change both or neither.
#include <algorithm>
#include <stdexcept>

#include "maze/maze.h"

Maze::Maze(Grid grid) : grid_(grid) {
    if (!grid.fits()) throw std::invalid_argument("a maze has 1 to 64 cells a side");
    goal_ = GoalRegion::centre(grid);
}

void Maze::fill(std::uint8_t walls) {
    std::fill(begin(), end(), walls);
}

void Maze::set_goal(const GoalRegion& goal) {
    goal_ = goal;
    goal_.keep_below(grid_.cells());
}

bool Maze::is_program_maze() const {
    return grid_ == PROGRAM_GRID && goal_ == GoalRegion::centre(PROGRAM_GRID);
}

bool operator==(const Maze& a, const Maze& b) {
    return a.grid_ == b.grid_ && a.goal_ == b.goal_ && std::equal(a.begin(), a.end(), b.begin());
}

namespace {

// The two bytes and bits of one interior wall, or false for a boundary side or a bad code.
struct WallSides {
    int cell, bit, other_cell, other_bit;
};

bool interior_wall(const Grid& grid, int x, int y, int side, WallSides& wall) {
    if (!grid.contains(x, y)) return false;
    const int c = grid.cell_at(x, y), h = grid.height;
    switch (side) {
    case WALL_EAST:
        if (x == grid.width - 1) return false;
        wall = {c, WALL_EAST, c + h, WALL_WEST};
        return true;
    case WALL_NORTH:
        if (y == grid.height - 1) return false;
        wall = {c, WALL_NORTH, c + 1, WALL_SOUTH};
        return true;
    case WALL_WEST:
        if (x == 0) return false;
        wall = {c, WALL_WEST, c - h, WALL_EAST};
        return true;
    case WALL_SOUTH:
        if (y == 0) return false;
        wall = {c, WALL_SOUTH, c - 1, WALL_NORTH};
        return true;
    default:
        return false;
    }
}

} // namespace

void set_wall(Maze& maze, int x, int y, int side) {
    WallSides wall;
    if (!interior_wall(maze.grid(), x, y, side, wall)) return;
    maze[wall.cell] |= wall.bit;
    maze[wall.other_cell] |= wall.other_bit;
}

void clear_wall(Maze& maze, int x, int y, int side) {
    WallSides wall;
    if (!interior_wall(maze.grid(), x, y, side, wall)) return;
    maze[wall.cell] &= ~wall.bit;
    maze[wall.other_cell] &= ~wall.other_bit;
}

void toggle_wall(Maze& maze, int x, int y, int side) {
    // The editor only offers east walls for x 0..W - 2 and north walls for y 0..H - 2.
    const int c = maze.grid().cell_at(x, y);
    if (side == WALL_EAST) {
        maze[c] ^= WALL_EAST;
        maze[c + maze.height()] ^= WALL_WEST;
    } else if (side == WALL_NORTH) {
        maze[c] ^= WALL_NORTH;
        maze[c + 1] ^= WALL_SOUTH;
    }
}

bool repair_maze(Maze& maze) {
    const Maze before = maze;
    const Grid& grid = maze.grid();
    const int w = grid.width, h = grid.height;
    for (std::uint8_t& walls : maze) walls &= 0x0F;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int c = grid.cell_at(x, y);
            if (x < w - 1 && ((maze[c] & WALL_EAST) || (maze[c + h] & WALL_WEST))) {
                maze[c] |= WALL_EAST;
                maze[c + h] |= WALL_WEST;
            }
            if (y < h - 1 && ((maze[c] & WALL_NORTH) || (maze[c + 1] & WALL_SOUTH))) {
                maze[c] |= WALL_NORTH;
                maze[c + 1] |= WALL_SOUTH;
            }
            if (x == 0) maze[c] |= WALL_WEST;
            if (x == w - 1) maze[c] |= WALL_EAST;
            if (y == 0) maze[c] |= WALL_SOUTH;
            if (y == h - 1) maze[c] |= WALL_NORTH;
        }
    }
    return maze != before;
}
