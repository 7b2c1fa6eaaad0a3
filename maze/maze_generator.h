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

// Asks for the number of junctions and generates a maze into current_maze from
// GENMAZE.DAT, seeded from the clock, then shows it until a key is pressed.
// Returns 1 when a maze was generated, 0 when the input was cancelled.
int generate_maze();

// The distinct junction cells in the order drawn: never the start cell, its east
// neighbour or a goal cell.
std::vector<std::uint8_t> choose_junctions(MazeRandom& random, int junction_count);

// The maze that junction_count junctions drawn from seed make of base.
// current_maze is left as it was.
Maze generate_walls(std::uint32_t seed, int junction_count, const Maze& base);
