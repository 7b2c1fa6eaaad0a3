// The cheapest route through the true walls of a maze, from the start cell facing north to
// any goal cell, with the mouse's step costs: 1 straight on, 3 after a quarter turn.
#pragma once
#include <cstdint>
#include <vector>

#include "maze/maze.h"

constexpr int STEP_STRAIGHT = 1;
constexpr int STEP_QUARTER_TURN = 3;
constexpr int STEP_HALF_TURN = 6;

struct ShortestRoute {
    int cost = -1;           // -1: no goal cell can be reached
    std::vector<Cell> cells; // from the start cell to its goal cell
};

// The heading is part of the state: a cell reached at equal cost facing two ways leads on at
// different costs, so each (cell, heading) keeps its own best cost. A move is open only where
// neither cell records the wall, and never leaves the grid. Among goal cells of equal cost
// the first in cell order is taken.
ShortestRoute find_shortest_route(const Maze& maze);

// The cost of walking the cells in order, starting with the heading given; a half turn costs
// 6. -1 when two cells in a row are not neighbours in the grid or the heading is none.
int route_cost(const std::vector<Cell>& cells, Heading heading, const Grid& grid = PROGRAM_GRID);
