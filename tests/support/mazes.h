// Mazes that several tests build: the open maze, walls recorded in both cells, the
// walled-off goal, the hand-written fixtures of tests/maze/fixtures and the shared half-size
// contest mazes.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "support/test_support.h"

namespace test {

// Only the closed boundary.
inline Maze open_maze() {
    Maze maze{};
    for (int c = 0; c < 256; ++c) {
        if (c % 16 == 15) maze[c] |= WALL_NORTH;
        if (c / 16 == 15) maze[c] |= WALL_EAST;
        if (c % 16 == 0) maze[c] |= WALL_SOUTH;
        if (c / 16 == 0) maze[c] |= WALL_WEST;
    }
    return maze;
}

// A wall on the north (1) or east (2) side of (x, y), recorded in both cells.
inline void add_wall(Maze& maze, int x, int y, int side) {
    const int c = 16 * x + y;
    if (side == WALL_NORTH) {
        maze[c] |= WALL_NORTH;
        maze[c + 1] |= WALL_SOUTH;
    } else {
        maze[c] |= WALL_EAST;
        maze[c + 16] |= WALL_WEST;
    }
}

// The open maze with the four goal cells walled off all round.
inline Maze closed_goal_maze() {
    Maze closed = open_maze();
    for (int y : {7, 8}) {
        add_wall(closed, 6, y, WALL_EAST);
        add_wall(closed, 8, y, WALL_EAST);
    }
    for (int x : {7, 8}) {
        add_wall(closed, x, 6, WALL_NORTH);
        add_wall(closed, x, 8, WALL_NORTH);
    }
    return closed;
}

// The bytes of a file of tests/maze/fixtures.
inline std::string maze_fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVAN_SOURCE_DIR) + "/tests/maze/fixtures/" + name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct NamedMaze {
    std::string name;
    Maze maze;
    std::string error; // why the file holds no maze; empty when it was read
};

// The text mazes of the shared half-size collection, read and repaired, in name order; none
// when the collection is not there.
inline std::vector<NamedMaze> half_size_mazes() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(shared_half_mazes_dir(), ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<NamedMaze> mazes;
    for (const fs::path& file : files) {
        MazeRead read = read_maze_bytes(read_file(file.string()), file.string());
        repair_maze(read.maze);
        mazes.push_back({file.filename().string(), read.maze,
                         read.error ? error_message(*read.error) : std::string()});
    }
    return mazes;
}

} // namespace test
