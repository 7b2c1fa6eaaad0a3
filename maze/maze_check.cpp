// Checks a maze read from a file for the faults a hand-made or converted maze can have.
#include "maze/maze_check.h"

#include <array>
#include <queue>

namespace {

constexpr int SIDE = 16;
constexpr std::uint8_t WALL_BITS = WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST;

struct Side {
    std::uint8_t bit;
    int dx, dy;
    std::uint8_t opposite;
    const char* name;
};

constexpr std::array<Side, 4> SIDES = {{
    {WALL_NORTH, 0, 1, WALL_SOUTH, "north"},
    {WALL_EAST, 1, 0, WALL_WEST, "east"},
    {WALL_SOUTH, 0, -1, WALL_NORTH, "south"},
    {WALL_WEST, -1, 0, WALL_EAST, "west"},
}};

bool inside(int x, int y) {
    return x >= 0 && x < SIDE && y >= 0 && y < SIDE;
}

void note(MazeFault& fault, int cell, int side) {
    if (fault.count++ == 0) {
        fault.first_cell = cell;
        fault.first_side = side;
    }
}

const Side& side_of(int bit) {
    for (const Side& side : SIDES)
        if (side.bit == bit) return side;
    return SIDES[0];
}

std::string cell_name(int cell) {
    return "(" + std::to_string(cell / SIDE) + ", " + std::to_string(cell % SIDE) + ")";
}

std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int goal_moves(const Maze& maze) {
    std::array<int, 256> moves;
    moves.fill(-1);
    std::queue<int> queue;
    moves[START_CELL] = 0;
    queue.push(START_CELL);
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop();
        for (std::uint8_t goal : GOAL_CELLS)
            if (goal == c) return moves[c];
        const int x = c / SIDE, y = c % SIDE;
        for (const Side& side : SIDES) {
            const int nx = x + side.dx, ny = y + side.dy;
            if (!inside(nx, ny)) continue;
            const int n = SIDE * nx + ny;
            if ((maze[c] & side.bit) || (maze[n] & side.opposite) || moves[n] >= 0) continue;
            moves[n] = moves[c] + 1;
            queue.push(n);
        }
    }
    return -1;
}

int interior_walls(const Maze& maze) {
    int n = 0;
    for (int c = 0; c < 256; ++c) {
        n += c / SIDE < SIDE - 1 && (maze[c] & WALL_EAST);
        n += c % SIDE < SIDE - 1 && (maze[c] & WALL_NORTH);
    }
    return n;
}

MazeCheck check_maze(const Maze& maze) {
    MazeCheck check;
    for (int c = 0; c < 256; ++c) {
        if (maze[c] & ~WALL_BITS) note(check.high_bits, c, 0);
        const int x = c / SIDE, y = c % SIDE;
        for (const Side& side : SIDES) {
            const int nx = x + side.dx, ny = y + side.dy;
            const bool wall = maze[c] & side.bit;
            if (!inside(nx, ny)) {
                if (!wall) note(check.open_boundary, c, side.bit);
            } else if (side.bit == WALL_NORTH || side.bit == WALL_EAST) {
                // Each interior wall once, from its south or west cell.
                const bool other = maze[SIDE * nx + ny] & side.opposite;
                if (wall != other) note(check.disagreeing_walls, c, side.bit);
            }
        }
    }
    check.goal_moves = goal_moves(maze);
    check.start_walls = maze[START_CELL] & WALL_BITS;
    check.start_open_north_only = check.start_walls == (WALL_EAST | WALL_SOUTH | WALL_WEST);
    return check;
}

bool maze_is_sound(const MazeCheck& check) {
    return maze_faults(check).empty();
}

std::vector<std::string> maze_faults(const MazeCheck& check) {
    std::vector<std::string> faults;
    if (const MazeFault& f = check.high_bits; f.count > 0)
        faults.push_back("bits above the four wall bits in " + counted(f.count, "cell", "cells") +
                         " (first " + cell_name(f.first_cell) + ")");
    if (const MazeFault& f = check.open_boundary; f.count > 0)
        faults.push_back("boundary open on " + counted(f.count, "side", "sides") + " (first " +
                         side_of(f.first_side).name + " of " + cell_name(f.first_cell) + ")");
    if (const MazeFault& f = check.disagreeing_walls; f.count > 0) {
        const Side& side = side_of(f.first_side);
        const int neighbour = f.first_cell + SIDE * side.dx + side.dy;
        faults.push_back(counted(f.count, "wall", "walls") +
                         " recorded in only one of the two cells (first between " +
                         cell_name(f.first_cell) + " and " + cell_name(neighbour) + ")");
    }
    if (check.goal_moves < 0) faults.push_back("goal not reachable from the start");
    if (!check.start_open_north_only) {
        std::string open;
        for (const Side& side : SIDES) {
            if (side.bit == WALL_NORTH || (check.start_walls & side.bit)) continue;
            open += (open.empty() ? "open to the " : ", ") + std::string(side.name);
        }
        std::string sides = (check.start_walls & WALL_NORTH) ? "closed to the north" : "";
        if (!sides.empty() && !open.empty()) sides += ", ";
        faults.push_back("start cell not open only to the north (" + sides + open + ")");
    }
    return faults;
}
