// Checks a maze read from a file for the faults a hand-made or converted maze can have.
#include "maze/maze_check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::uint8_t WALL_BITS = WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST;

struct Side {
    Heading heading;
    std::uint8_t bit;
    const char* name;
};

constexpr std::array<Side, 4> SIDES = {{
    {Heading::north, WALL_NORTH, "north"},
    {Heading::east, WALL_EAST, "east"},
    {Heading::south, WALL_SOUTH, "south"},
    {Heading::west, WALL_WEST, "west"},
}};

// Counts every fault of a kind but keeps the place of the first alone; check_maze scans in cell
// order, so that is the lowest-numbered cell.
void note(MazeFault& fault, int cell, int side) {
    if (fault.count++ == 0) {
        fault.first_cell = cell;
        fault.first_side = side;
    }
}

// A value that is no single wall bit, such as 0, gives the north entry, so the reference always
// points into SIDES.
const Side& side_of(int bit) {
    for (const Side& side : SIDES)
        if (side.bit == bit) return side;
    return SIDES[0];
}

std::string cell_name(const Grid& grid, int cell) {
    const auto c = static_cast<Cell>(cell);
    std::string name = "(";
    name += std::to_string(grid.cell_x(c));
    name += ", ";
    name += std::to_string(grid.cell_y(c));
    name += ')';
    return name;
}

std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Whether a move through the side is open: inside the grid and neither cell records the wall.
bool open_side(const Maze& maze, Cell cell, Heading side) {
    if (!maze.grid().inside_after(cell, side)) return false;
    const Cell next = maze.grid().neighbour(cell, side);
    return !has_wall(maze, cell, side) && !has_wall(maze, next, opposite(side));
}

} // namespace

// Breadth-first search from the start: cells come off the queue in order of distance, so the first
// goal cell taken has the fewest moves. In moves, -1 marks a cell not yet reached. The result is 0
// when the start is itself a goal cell and -1 when no goal cell can be reached, an empty goal
// included.
int goal_moves(const Maze& maze) {
    std::vector<int> moves(maze.size(), -1);
    std::vector<Cell> queue;
    queue.reserve(maze.size());
    moves[START_CELL] = 0;
    queue.push_back(START_CELL);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Cell c = queue[next];
        if (maze.is_goal(c)) return moves[c];
        for (Heading side : HEADINGS) {
            if (!open_side(maze, c, side)) continue;
            const Cell n = maze.grid().neighbour(c, side);
            // Each cell is queued at most once, so the search ends and the queue stays within its
            // reserved size.
            if (moves[n] >= 0) continue;
            moves[n] = moves[c] + 1;
            queue.push_back(n);
        }
    }
    return -1;
}

// Counts open sides, not cells: a goal cell with two open sides to the outside adds 2, while a
// side between two goal cells adds nothing.
int goal_entrances(const Maze& maze) {
    int n = 0;
    for (const Cell cell : maze.goal().cells())
        for (Heading side : HEADINGS)
            n += open_side(maze, cell, side) && !maze.is_goal(maze.grid().neighbour(cell, side));
    return n;
}

// Each interior wall is looked up once, in the byte of its south or west cell, so a wall recorded
// only in the other cell is not counted. The && turns the wall bit into 0 or 1 before it is added.
int interior_walls(const Maze& maze) {
    const Grid& grid = maze.grid();
    int n = 0;
    for (std::size_t c = 0; c < maze.size(); ++c) {
        n += grid.inside_after(static_cast<Cell>(c), Heading::east) && (maze[c] & WALL_EAST);
        n += grid.inside_after(static_cast<Cell>(c), Heading::north) && (maze[c] & WALL_NORTH);
    }
    return n;
}

MazeCheck check_maze(const Maze& maze) {
    MazeCheck check;
    const Grid& grid = maze.grid();
    check.grid = grid;
    for (int c = 0; c < grid.cells(); ++c) {
        if (maze[c] & ~WALL_BITS) note(check.high_bits, c, 0);
        const auto cell = static_cast<Cell>(c);
        for (const Side& side : SIDES) {
            const bool wall = has_wall(maze, cell, side.heading);
            if (!grid.inside_after(cell, side.heading)) {
                if (!wall) note(check.open_boundary, c, side.bit);
            } else if (side.heading == Heading::north || side.heading == Heading::east) {
                // Each interior wall once, from its south or west cell.
                const bool other =
                    has_wall(maze, grid.neighbour(cell, side.heading), opposite(side.heading));
                if (wall != other) note(check.disagreeing_walls, c, side.bit);
            }
        }
    }
    check.goal_moves = goal_moves(maze);
    check.goal_entrances = goal_entrances(maze);
    check.start_walls = maze[START_CELL] & WALL_BITS;
    // All four bits are compared, so a wall to the north fails the test as well: the one passing
    // value is 2 + 4 + 8 = 14.
    check.start_open_north_only = check.start_walls == (WALL_EAST | WALL_SOUTH | WALL_WEST);
    return check;
}

std::string describe_goal_region(const Maze& maze) {
    const Grid& grid = maze.grid();
    const std::vector<Cell> cells = maze.goal().cells();
    if (cells.empty()) return "none";
    // The bounds start past the opposite edges, so the first cell sets all four.
    int x0 = grid.width, y0 = grid.height, x1 = -1, y1 = -1;
    for (const Cell cell : cells) {
        x0 = std::min(x0, grid.cell_x(cell));
        x1 = std::max(x1, grid.cell_x(cell));
        y0 = std::min(y0, grid.cell_y(cell));
        y1 = std::max(y1, grid.cell_y(cell));
    }
    const auto rectangle = static_cast<std::size_t>((x1 - x0 + 1) * (y1 - y0 + 1));
    if (cells.size() == 1) return cell_name(grid, cells[0]);
    // The cells are distinct and lie within the bounds, so equal numbers mean a full rectangle:
    // (7, 7) to (8, 8) holds 4 cells in 2 x 2 and is named by two corners, while three of those
    // cells would be listed one by one.
    if (cells.size() == rectangle)
        return cell_name(grid, grid.cell_at(x0, y0)) + " to " +
               cell_name(grid, grid.cell_at(x1, y1));
    std::string text;
    for (const Cell cell : cells) text += (text.empty() ? "" : ", ") + cell_name(grid, cell);
    return text;
}

// goal_entrances has no say in soundness, as maze_faults does not look at it.
bool maze_is_sound(const MazeCheck& check) {
    return maze_faults(check).empty();
}

std::vector<std::string> maze_faults(const MazeCheck& check) {
    std::vector<std::string> faults;
    const Grid& grid = check.grid;
    if (const MazeFault& f = check.high_bits; f.count > 0)
        faults.push_back("bits above the four wall bits in " + counted(f.count, "cell", "cells") +
                         " (first " + cell_name(grid, f.first_cell) + ")");
    if (const MazeFault& f = check.open_boundary; f.count > 0)
        faults.push_back("boundary open on " + counted(f.count, "side", "sides") + " (first " +
                         side_of(f.first_side).name + " of " + cell_name(grid, f.first_cell) + ")");
    if (const MazeFault& f = check.disagreeing_walls; f.count > 0) {
        const Side& side = side_of(f.first_side);
        // check_maze notes this fault only for a north or east side that stays inside the grid, so
        // the neighbour exists.
        const Cell next = grid.neighbour(static_cast<Cell>(f.first_cell), side.heading);
        faults.push_back(counted(f.count, "wall", "walls") +
                         " recorded in only one of the two cells (first between " +
                         cell_name(grid, f.first_cell) + " and " + cell_name(grid, next) + ")");
    }
    if (check.goal_moves < 0) faults.push_back("goal not reachable from the start");
    if (!check.start_open_north_only) {
        std::string open;
        for (const Side& side : SIDES) {
            // North is left out because it is the side that should be open. With start_walls 9
            // (north and west) the text in brackets becomes: closed to the north, open to the
            // east, south.
            if (side.bit == WALL_NORTH || (check.start_walls & side.bit)) continue;
            open += (open.empty() ? "open to the " : ", ") + std::string(side.name);
        }
        std::string sides = (check.start_walls & WALL_NORTH) ? "closed to the north" : "";
        if (!sides.empty() && !open.empty()) sides += ", ";
        faults.push_back("start cell not open only to the north (" + sides + open + ")");
    }
    return faults;
}
