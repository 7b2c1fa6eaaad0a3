// Soundness of a maze as read from a file: wall bytes in range, a closed boundary, each
// interior wall in both its cells, the goal reachable, the start cell open only north.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze.h"

// A fault kind: how many times it occurs and the first cell (cell order) where it does.
struct MazeFault {
    int count = 0;
    int first_cell = -1;
    int first_side = 0; // wall bit of that cell, for boundary and wall faults
};

struct MazeCheck {
    Grid grid;                    // the maze's, for naming cells
    MazeFault high_bits;          // cells with bits above the four wall bits
    MazeFault open_boundary;      // boundary sides without their wall
    MazeFault disagreeing_walls;  // interior walls recorded in only one of their cells
    int goal_moves = -1;          // fewest moves from the start to a goal cell; -1 none
    int goal_entrances = 0;       // open sides between a goal cell and a cell outside the goal
    std::uint8_t start_walls = 0; // wall byte of the start cell
    bool start_open_north_only = false;
};

// A move is open only where neither cell records the wall; moves never leave the maze.
MazeCheck check_maze(const Maze& maze);

bool maze_is_sound(const MazeCheck& check);

// Fewest moves from the start to a goal cell, -1 when none can be reached (moves as above).
int goal_moves(const Maze& maze);

// Open sides between a goal cell and a neighbour outside the goal (moves as above).
int goal_entrances(const Maze& maze);

// Interior walls (of 480 at 16 x 16), counted on the east and north sides of each cell.
int interior_walls(const Maze& maze);

// The goal region in words: "(16, 16)" for one cell, "(15, 15) to (17, 17)" for a full
// rectangle, else every cell in cell order, "(3, 4), (3, 5), (4, 4)".
std::string describe_goal_region(const Maze& maze);

// One short phrase per fault, in the order of MazeCheck; empty for a sound maze.
std::vector<std::string> maze_faults(const MazeCheck& check);
