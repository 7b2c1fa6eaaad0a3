// What quorvan-sim reads from its command line: the maze files (folders stand for the files
// in them) and the speed names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze.h"

// The maze of a file, repaired as the program repairs what it loads, or why the file holds
// none. repaired tells whether the walls needed it.
bool read_sim_maze(const std::string& path, Maze& maze, std::string& why, bool& repaired);

// slow, medium or fast: 1, 5 or 25 pixels per slide frame.
bool parse_speed(const std::string& name, std::int16_t& speed);

// The files to run: a folder gives its regular files, hidden ones left out, sorted by name;
// anything else is taken as it is. Folders that give nothing are reported and set failed.
std::vector<std::string> maze_paths(const std::vector<std::string>& args, bool& failed);
