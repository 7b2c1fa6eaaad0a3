// The maze generator: junction cells drawn at random open walls of the base maze
// (GENMAZE.DAT), one entrance into the goal is made sure of, and walls are added where
// three wall segments meeting at a corner post are all missing.
#pragma once
#include <cstdint>
#include <vector>

#include "maze/maze.h"

constexpr int JUNCTIONS_LOW = 10;
constexpr int JUNCTIONS_HIGH = 100;

// The linear congruential generator of the maze generator: 32-bit state, 15-bit draws.
struct MazeRandom {
    std::uint32_t state = 0;
    int draw(); // 0..32767
};

// The distinct junction cells in the order drawn: never the start cell, its east
// neighbour or a goal cell.
std::vector<std::uint8_t> choose_junctions(MazeRandom& random, int junction_count);

// Draws junction_count junctions with the generator and opens and closes the maze's walls
// around them (the maze starts as GENMAZE.DAT).
void build_maze(Maze& maze, MazeRandom& random, int junction_count);

// The maze that junction_count junctions drawn from seed make of base.
Maze generate_walls(std::uint32_t seed, int junction_count, const Maze& base);
