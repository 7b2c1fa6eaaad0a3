// Contest-style mazes of any size from a seed, for studies. The program's own generator
// (maze_generator.h) stays the one the Generate Maze command uses.
//
// The algorithm, step by step (a seed gives the same maze everywhere):
//  1. Every wall stands. The goal region is the centre of the grid; its inner walls open.
//  2. The moat: each cell beside the goal, by a side or a corner, opens to its neighbours in
//     the moat. The walls round the goal then touch no other wall, so a wall follower from
//     the start never finds the goal, and the moat makes the first loop.
//  3. A growing tree from the moat over every other cell but the start: three times in four
//     the cell that joined the tree last grows on, otherwise a cell of the tree drawn at
//     random; it opens the wall to a neighbour not yet in the tree, drawn at random, and a
//     cell with none left leaves the growing cells.
//  4. The start cell opens to the north only. One side of the goal facing the moat, drawn at
//     random, opens: the goal's one entrance.
//  5. Loops: one wall per 32 cells (at least one) opens, drawn at random among the walls
//     still standing between two cells outside the goal, neither of them the start; a wall
//     opens only if each of its two posts keeps another wall.
// Random numbers come from SplitMix64 seeded with the seed; a draw below n is the next
// number modulo n.
#pragma once
#include <cstdint>

#include "maze/maze.h"

// Each side of 5 to 64 cells: the start, the moat and the goal need that much room.
constexpr int CONTEST_SIDE_MIN = 5;

bool contest_maze_fits(Grid grid);

// The maze of the grid and the seed; the grid must fit.
Maze generate_contest_maze(Grid grid, std::uint64_t seed);
