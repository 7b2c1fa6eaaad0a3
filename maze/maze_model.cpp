// The wall operations and the repair. Every interior wall lives in the bytes of
// both cells it separates; the operations here change both or neither.
#include "maze/maze.h"

namespace {

// The two bytes and bits of one interior wall, or false for a boundary side or a bad code.
struct WallSides {
    int cell, bit, other_cell, other_bit;
};

bool interior_wall(int x, int y, int side, WallSides& wall) {
    if (x < 0 || x > 15 || y < 0 || y > 15) return false;
    const int c = cell_at(x, y);
    switch (side) {
    case WALL_EAST:
        if (x == 15) return false;
        wall = {c, WALL_EAST, c + 16, WALL_WEST};
        return true;
    case WALL_NORTH:
        if (y == 15) return false;
        wall = {c, WALL_NORTH, c + 1, WALL_SOUTH};
        return true;
    case WALL_WEST:
        if (x == 0) return false;
        wall = {c, WALL_WEST, c - 16, WALL_EAST};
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
    if (!interior_wall(x, y, side, wall)) return;
    maze[wall.cell] |= wall.bit;
    maze[wall.other_cell] |= wall.other_bit;
}

void clear_wall(Maze& maze, int x, int y, int side) {
    WallSides wall;
    if (!interior_wall(x, y, side, wall)) return;
    maze[wall.cell] &= ~wall.bit;
    maze[wall.other_cell] &= ~wall.other_bit;
}

void toggle_wall(Maze& maze, int x, int y, int side) {
    // The editor only offers east walls for x 0..14 and north walls for y 0..14.
    const int c = cell_at(x, y);
    if (side == WALL_EAST) {
        maze[c] ^= WALL_EAST;
        maze[c + 16] ^= WALL_WEST;
    } else if (side == WALL_NORTH) {
        maze[c] ^= WALL_NORTH;
        maze[c + 1] ^= WALL_SOUTH;
    }
}

bool repair_maze(Maze& maze) {
    const Maze before = maze;
    for (std::uint8_t& walls : maze) walls &= 0x0F;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            const int c = cell_at(x, y);
            if (x < 15 && ((maze[c] & WALL_EAST) || (maze[c + 16] & WALL_WEST))) {
                maze[c] |= WALL_EAST;
                maze[c + 16] |= WALL_WEST;
            }
            if (y < 15 && ((maze[c] & WALL_NORTH) || (maze[c + 1] & WALL_SOUTH))) {
                maze[c] |= WALL_NORTH;
                maze[c + 1] |= WALL_SOUTH;
            }
            if (x == 0) maze[c] |= WALL_WEST;
            if (x == 15) maze[c] |= WALL_EAST;
            if (y == 0) maze[c] |= WALL_SOUTH;
            if (y == 15) maze[c] |= WALL_NORTH;
        }
    }
    return maze != before;
}
