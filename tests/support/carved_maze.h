// Mazes of any size built by the tests: every wall standing, then a seeded depth-first walk
// from the start carves a passage to every cell, and a share of the walls left is taken
// away again so that the maze has loops. The goal region is the test's own.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "maze/maze.h"

namespace test {

struct CarvedMaze {
    Grid grid;
    std::uint32_t seed = 1;
    int open_percent = 0; // of the walls the walk left, taken away again
    std::vector<std::pair<int, int>> goal;
};

inline Maze carved_maze(const CarvedMaze& spec) {
    Maze maze(spec.grid);
    maze.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    const Grid& grid = maze.grid();
    std::uint32_t state = spec.seed;
    const auto next = [&](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    std::vector<bool> reached(static_cast<std::size_t>(grid.cells()));
    std::vector<Cell> path = {START_CELL};
    reached[START_CELL] = true;
    while (!path.empty()) {
        const Cell cell = path.back();
        std::vector<Heading> ways;
        for (Heading heading : HEADINGS)
            if (grid.inside_after(cell, heading) && !reached[grid.neighbour(cell, heading)])
                ways.push_back(heading);
        if (ways.empty()) {
            path.pop_back();
            continue;
        }
        const Heading way = ways[next(static_cast<std::uint32_t>(ways.size()))];
        clear_wall(maze, grid.cell_x(cell), grid.cell_y(cell), wall_bit(way));
        const Cell into = grid.neighbour(cell, way);
        reached[into] = true;
        path.push_back(into);
    }
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y)
            for (const int side : {WALL_NORTH, WALL_EAST})
                if (static_cast<int>(next(100)) < spec.open_percent) clear_wall(maze, x, y, side);
    GoalRegion goal;
    for (const auto& [x, y] : spec.goal) goal.add(grid.cell_at(x, y));
    maze.set_goal(goal);
    return maze;
}

// The fewest cell moves from the start to a goal cell through the walls; -1 for none.
inline int fewest_moves_to_goal(const Maze& maze) {
    const Grid& grid = maze.grid();
    std::vector<int> moves(static_cast<std::size_t>(grid.cells()), -1);
    std::vector<Cell> queue = {START_CELL};
    moves[START_CELL] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Cell cell = queue[i];
        if (maze.is_goal(cell)) return moves[cell];
        for (Heading heading : HEADINGS) {
            if (has_wall(maze, cell, heading) || !grid.inside_after(cell, heading)) continue;
            const Cell into = grid.neighbour(cell, heading);
            if (moves[into] >= 0) continue;
            moves[into] = moves[cell] + 1;
            queue.push_back(into);
        }
    }
    return -1;
}

} // namespace test
